// The rising score figures over the board.
#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"

void GameDrawPopups() {
  for (const ScorePopup& popup : gGameRecord.popups) {
    if (popup.timer > 0) GameDrawNumber(popup.value, popup.x, popup.y);
  }
}
