// The browser build's rand() and srand(): the desktop C library's generator in place of
// emscripten's own, so that a seed plays the same game in the page as on the desktop.
#include <cstdlib>

#include "platform/web/desktop_random.h"

namespace {

plat::detail::DesktopRandom& Generator() {
  static plat::detail::DesktopRandom generator;
  return generator;
}

}  // namespace

extern "C" {

void srand(unsigned seed) { Generator().Seed(seed); }

int rand(void) { return Generator().Next(); }

}  // extern "C"
