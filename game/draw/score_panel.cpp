// The score box: the rolling score composed in the work plane, copied to the screen each frame.
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

// Right-aligned in the 40-pixel box: one digit further left per power of ten.
int ScoreX(int32_t value) {
  if (value < 10) return 67;
  if (value < 100) return 62;
  if (value < 1000) return 57;
  if (value < 10000) return 52;
  return 47;
}

}  // namespace

void GameDrawScorePanel() {
  if (KLDrawToPlane(kPlaneScoreWork) < 0) return;
  GameDrawElement(kElementScoreBoxToWork);
  const int32_t value = gGameRecord.shownScore;
  GameDrawNumber(value, ScoreX(value), kScoreBox.y);
  KLDrawToScreen();
}

void GamePresentScore() {
  GameDrawElement(kElementScoreToScreen);
  KLUpdateScreen(&kScoreBox);
}
