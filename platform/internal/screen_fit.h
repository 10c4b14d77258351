// Inside the platform layer: the device screen that fills a window best, for the backends
// that show the device screen in a window a phone shell may maximise or turn.
#pragma once

#include "platform/plat_screen.h"

namespace plat::detail {

// The widest device screen a window chooses: the largest screen of the phone's kind.
inline constexpr int kWidestFittedScreen = 240;

// The device screen for a window of `windowW` x `windowH` pixels. A window no taller for its
// width than the phone's screen `natural` shows `natural` (at the largest whole zoom that
// fits). A taller one (a phone held upright, a shell's maximised window) gets a screen of its
// own shape: as wide as the window divided by the largest whole zoom at which `natural`'s
// width still fits (at most kWidestFittedScreen), and as tall as the window at that zoom, so
// that the picture fills the window with the bars at its top and bottom.
ScreenSize ScreenForWindow(int windowW, int windowH, ScreenSize natural);

}  // namespace plat::detail
