// Holding off the desktop's screen saver: the backend is told only when the wish changes, and a
// new backend starts with the screen saver free.
#include "platform/internal/backend.h"
#include "platform/internal/platform_state.h"
#include "platform/plat_window.h"

namespace plat {
namespace {

struct Hold {
  const detail::Backend* backend = nullptr;  // the one the wish was told to
  bool held = false;
};

Hold& hold() {
  static Hold h;
  return h;
}

}  // namespace

void HoldScreenSaver(bool held) {
  detail::Backend* backend = detail::CurrentBackend();
  Hold& h = hold();
  if (h.backend != backend) h = Hold{backend, false};
  if (!backend || h.held == held) return;
  h.held = held;
  backend->HoldScreenSaver(held);
}

bool ScreenSaverHeld() {
  const Hold& h = hold();
  return h.backend == detail::CurrentBackend() && h.backend && h.held;
}

}  // namespace plat
