// Shared types of the framework: statuses, rectangles and the window message record.
#pragma once

#include <cstdint>

#include "framework/platform/plat_types.h"

// Every operation that can fail returns a signed 16-bit status: negative is failure.
using KLStatus = int16_t;

inline constexpr KLStatus kKLOk = 0;
inline constexpr KLStatus kKLFailed = -1;            // generic failure, window creation
inline constexpr KLStatus kKLNoMemory = -2;          // out of memory loading graphics
inline constexpr KLStatus kKLNoHeap = -9;            // allocating a framework table failed
inline constexpr KLStatus kKLDeclined = -11;         // the game declined to start
inline constexpr KLStatus kKLAlreadyRunning = -16;   // another instance was brought to the front
inline constexpr KLStatus kKLNoGraphicsMode = -17;   // no usable graphics mode for the screen

// A rectangle of the graphics engine: origin and size, signed 16-bit.
struct KLRect {
  int16_t x;
  int16_t y;
  int16_t w;
  int16_t h;
};

// The window message as handed to AppHandleEvent and AppPostEvent.
using KLMessage = plat::Message;
using KLWindow = plat::Window;
