// Finger events of the SDL window as the phone's pointer.
#include "platform/sdl/sdl_touch.h"

namespace plat::detail {

std::optional<WindowPointer> FingerPointer(const SDL_Event& event, SDL_Window* window, FirstFinger& first) {
  PointerKind kind = PointerKind::Up;
  switch (event.type) {
    case SDL_FINGERDOWN: kind = PointerKind::Down; break;
    case SDL_FINGERMOTION: kind = PointerKind::Move; break;
    case SDL_FINGERUP: kind = PointerKind::Up; break;
    default: return std::nullopt;
  }
  const SDL_TouchFingerEvent& f = event.tfinger;
  // With SDL_HINT_MOUSE_TOUCH_EVENTS the mouse makes touches too: the mouse's own events count.
  if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
  if (!first.Takes(kind, f.touchId, f.fingerId)) return std::nullopt;
  // Fractions of the window's size, in the same coordinates as the mouse's.
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return WindowPointer{kind, TouchToWindow(f.x, width), TouchToWindow(f.y, height)};
}

bool IsMouseFromTouch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
    default: return false;
  }
}

}  // namespace plat::detail
