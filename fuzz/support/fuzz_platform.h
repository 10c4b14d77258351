// What every fuzz target shares: the headless platform started once in a scratch directory.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace velbrin::fuzz {

// Starts the headless platform (settings and data in a scratch directory removed at exit) the
// first time it is called; aborts when it cannot, since no input could then be tried.
void StartPlatformOnce();

// The scratch directory's path, with a trailing '/'.
const char* ScratchDirectory();

}  // namespace velbrin::fuzz

namespace velbrin::fuzz {

inline constexpr uint16_t kDrawingPlane = 2001;

// Starts the platform and the graphics engine once, with a drawing plane of the game's back
// buffer size selected to draw into.
void StartGraphicsOnce();

}  // namespace velbrin::fuzz
