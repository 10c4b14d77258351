// Inside the platform layer: the device screen changing size while the program runs, as a
// phone's screen does when it is turned.
#pragma once

#include "platform/plat_screen.h"

namespace plat::detail {

// Makes the device screen `size` (each side 96 to 4096; anything else is refused and changes
// nothing): every window's client area takes the new shape and hears of it by WM_SIZE, open
// dialogs are placed again, and everything is painted anew. The same size changes nothing.
// Returns whether the size is now `size`.
bool ChangeScreenSize(ScreenSize size);

}  // namespace plat::detail
