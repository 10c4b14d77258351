// The device screen a window of a given shape shows best.
#include "platform/internal/screen_fit.h"

#include <algorithm>
#include <cstdint>

namespace plat::detail {

ScreenSize ScreenForWindow(int windowW, int windowH, ScreenSize natural) {
  if (windowW <= 0 || windowH <= 0 || natural.width <= 0 || natural.height <= 0) return natural;
  // Compared as products: no rounding decides the shape.
  if (static_cast<int64_t>(windowH) * natural.width <= static_cast<int64_t>(windowW) * natural.height) return natural;
  constexpr int kTallest = 4096;  // the tallest screen --screen takes
  const int zoom = std::max(1, windowW / natural.width);
  const int widest = std::max(kWidestFittedScreen, natural.width);
  const int width = std::clamp(windowW / zoom, natural.width, widest);
  const int height = std::clamp(windowH / zoom, natural.height, kTallest);
  return {width, height};
}

}  // namespace plat::detail
