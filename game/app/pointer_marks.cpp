// Where the mouse points, for the screens' hover marks.
#include "game/app/pointer_marks.h"

#include "core/kl_types.h"

// Keeps the latest pointer position and press in one shared record, which GameTrackPointer updates
// and GamePointerOver tests against an area.
PointerMarks gPointerMarks;

void GameTrackPointer(KLPenKind kind, int16_t x, int16_t y) {
  gPointerMarks.x = x;
  gPointerMarks.y = y;
  if (kind == KLPenKind::Down) {
    gPointerMarks.pressed = true;
    gPointerMarks.pressX = x;
    gPointerMarks.pressY = y;
  }
  // A move leaves pressed as it was, so a drag still counts as held.
  if (kind == KLPenKind::Up || kind == KLPenKind::Hover) gPointerMarks.pressed = false;
}

bool GamePointerOver(const GameArea& area) { return area.Contains(gPointerMarks.x, gPointerMarks.y); }

void GameResetPointerMarks() { gPointerMarks = PointerMarks{}; }
