// Every game test runs with the game's callbacks registered, as the program registers them at
// entry: the window procedure and the frame timer reach the game only through that table.
#include "framework/kl_app.h"
#include "game/app/app_callbacks.h"

namespace {

[[maybe_unused]] const bool gRegistered = (KLSetAppCallbacks(GameAppCallbacks()), true);

}  // namespace
