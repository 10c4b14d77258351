// Shared types of the framework: statuses (core/kl_status.h), rectangles and the window message
// record.
#pragma once

#include <cstdint>

#include "core/kl_status.h"
#include "platform/plat_message.h"

// A rectangle of the graphics engine: origin and size, signed 16-bit.
struct KLRect {
  int16_t x;
  int16_t y;
  int16_t w;
  int16_t h;
};

// What a pointer event is, as AppPenEvent receives it: the platform's own kind, passed on.
using KLPenKind = plat::PointerKind;

// The window message as handed to AppHandleEvent and AppPostEvent.
using KLMessage = plat::Message;
using KLWindow = plat::Window;
