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

// What a pointer event is, as AppPenEvent receives it: the one spelling of the three kinds.
// Move is with the button held; hover is a move with no button, which the desktop's mouse
// makes and the phone's pen never did.
enum KLPenKind : int { kKLPenUp = 0, kKLPenDown = 1, kKLPenMove = 2, kKLPenHover = 3 };

// The window message as handed to AppHandleEvent and AppPostEvent.
using KLMessage = plat::Message;
using KLWindow = plat::Window;
