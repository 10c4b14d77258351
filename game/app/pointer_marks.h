// Where the mouse points and whether its button is held, so that the screens can light the
// tap area under it: the phone's pen had no hover, the desktop's mouse has.
#pragma once

#include <cstdint>

#include "core/kl_types.h"
#include "game/layout.h"

struct PointerMarks {
  int16_t x = -1, y = -1;            // game pixels; off the screen when the pointer is not over it
  bool pressed = false;              // the button went down and is not yet up
  int16_t pressX = -1, pressY = -1;  // where it went down
};
extern PointerMarks gPointerMarks;

// Follows the pointer events of AppPenEvent (its kinds: press, release, move, hover).
void GameTrackPointer(KLPenKind kind, int16_t x, int16_t y);
bool GamePointerOver(const GameArea& area);
// Forgets the pointer (a new start, tests).
void GameResetPointerMarks();
