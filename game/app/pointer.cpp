// Pointer gestures on the playing screen: press selects, drag previews, release moves.
#include "game/rules/game_rules.h"

void GamePointerPress(int x, int y) {
  if (gGameRecord.phase == PhaseDragging) gGameRecord.phase = PhaseSelected;
  GameBoardTap(kTapPress, x, y);
}

void GamePointerDrag(int x, int y) {
  if (gGameRecord.phase != PhaseSelected && gGameRecord.phase != PhaseDragging) return;
  gGameRecord.phase = PhaseDragging;
  GameBoardTap(kTapDrag, x, y);
}

void GamePointerRelease(int x, int y) {
  if (gGameRecord.phase != PhaseDragging) return;
  // Released over the selected atom, the selection stays.
  gPlayState.penReleased = 1;
  gGameRecord.phase = PhaseSelected;
  GameBoardTap(kTapRelease, x, y);
  gPlayState.penReleased = 0;
}
