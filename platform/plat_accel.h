// Accelerator tables: key chords that become WM_COMMAND messages.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/plat_types.h"

namespace plat {

struct Accelerator {
  bool control;
  uint32_t virtualKey;  // 'A' … 'Z' or a VK_ code
  uint16_t command;
};
using AcceleratorTable = std::vector<Accelerator>;

// Reads the "ACCEL" resource (lines "Ctrl+A 1809", "P 1801", "Pause 1801"); empty when missing.
AcceleratorTable LoadAccelerators(uint16_t id);
// A key press matching an entry is sent to the window as WM_COMMAND; true if it was.
bool TranslateAccelerator(Window window, const AcceleratorTable& table, const Message& message);

}  // namespace plat
