// The first finger on a touch screen is the pointer.
#include "platform/internal/first_finger.h"

#include <algorithm>
#include <cmath>

namespace plat::detail {

bool FirstFinger::Takes(PointerKind kind, int64_t device, int64_t finger) {
  const std::pair<int64_t, int64_t> id{device, finger};
  if (kind == PointerKind::Down) {
    if (held_) return false;
    held_ = id;
    return true;
  }
  if (held_ != id) return false;
  if (kind == PointerKind::Up) held_.reset();
  return true;
}

int TouchToWindow(float fraction, int windowSize) {
  const double at = std::floor(static_cast<double>(fraction) * windowSize);
  // The right and bottom edges (fraction 1) are the last pixel, not one past it.
  if (fraction >= 0.0f && fraction <= 1.0f) return static_cast<int>(std::min(at, static_cast<double>(windowSize - 1)));
  return static_cast<int>(std::clamp(at, -1.0e6, 1.0e6));
}

}  // namespace plat::detail
