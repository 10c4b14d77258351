// Inside the platform layer: a touch screen as the phone's one pointer, for every backend that
// gets finger events (the SDL window, the browser page).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/plat_message.h"

namespace plat::detail {

// The pointer is the first finger down, until it lifts: fingers that touch meanwhile are
// ignored, as the phone's single pen had no second.
class FirstFinger {
 public:
  // `device` and `finger` as the system numbers touch devices and the fingers on each. True
  // when the event is the pointer's.
  bool Takes(PointerKind kind, int64_t device, int64_t finger);
  // The finger is no longer followed (the window lost the focus mid-touch): the next finger
  // down is the pointer.
  void Forget() { held_.reset(); }
  bool holding() const { return held_.has_value(); }

 private:
  std::optional<std::pair<int64_t, int64_t>> held_;
};

// A touch position given as a fraction (0 to 1) of the window's width or height, as the window
// pixel under it; a fraction outside 0..1 stays outside the window.
int TouchToWindow(float fraction, int windowSize);

}  // namespace plat::detail
