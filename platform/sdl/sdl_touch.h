// Touch on the SDL window: the first finger is the phone's pointer, and the mouse events SDL
// makes from touches are left out, so that a tap is not taken twice.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/internal/first_finger.h"

namespace plat::detail {

// A pointer event in window coordinates, as the mouse gives them.
struct WindowPointer {
  PointerKind kind;
  int x;
  int y;
};

// The pointer event a finger event on `window` makes, or none: another finger than the first,
// a touch SDL made from the mouse, or no finger event at all.
std::optional<WindowPointer> FingerPointer(const SDL_Event& event, SDL_Window* window, FirstFinger& first);

// True for a mouse event SDL made from a touch (its finger events were taken already).
bool IsMouseFromTouch(const SDL_Event& event);

}  // namespace plat::detail
