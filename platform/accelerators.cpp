// Accelerator tables from their text resource, and the key-press translation.
#include <sstream>
#include <string>

#include "platform/plat_accel.h"
#include "platform/plat_resources.h"
#include "platform/plat_window.h"

namespace plat {

AcceleratorTable LoadAccelerators(uint16_t id) {
  AcceleratorTable table;
  const std::span<const uint8_t> bytes = FindResource("ACCEL", id);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string chord;
  unsigned command = 0;
  // Reads pairs such as "Ctrl+C 101". The loop ends at the first pair whose second word is not a
  // number and keeps the entries before it.
  while (in >> chord >> command) {
    Accelerator a{false, 0, static_cast<uint16_t>(command)};
    if (chord.rfind("Ctrl+", 0) == 0) {
      a.control = true;
      chord = chord.substr(5);
    }
    if (chord.size() == 1 && chord[0] >= 'A' && chord[0] <= 'Z') a.virtualKey = static_cast<unsigned char>(chord[0]);
    if (chord == "Pause") a.virtualKey = VK_PAUSE;
    // A chord other than a single capital A to Z or Pause still has key code 0 and is dropped.
    if (a.virtualKey) table.push_back(a);
  }
  return table;
}

bool TranslateAccelerator(Window window, const AcceleratorTable& table, const Message& message) {
  if (message.id != WM_KEYDOWN || !window) return false;
  for (const Accelerator& a : table) {
    // Control has to agree both ways: an entry for plain C does not fire while Ctrl is held.
    if (a.virtualKey == message.wParam && a.control == IsKeyDown(VK_CONTROL)) {
      SendMessage(window, WM_COMMAND, a.command, 0);
      return true;
    }
  }
  return false;
}

}  // namespace plat
