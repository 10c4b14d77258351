// The bomb counter: one icon for every five bombs held, none below five.
#include <algorithm>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"

void GameDrawBombIcon() {
  KLDrawPlaneRect(kPlaneBackground, 6, 2, 6, 2, 34, 24);
  const int icon = std::min(gGameRecord.bombs / 5 - 1, 5);
  if (icon >= 0) {
    const int16_t srcX = static_cast<int16_t>(34 * (icon % 3));
    const int16_t srcY = static_cast<int16_t>(icon < 3 ? 0 : 24);
    KLDrawPlaneRect(kPlaneBombIcons, srcX, srcY, 6, 2, 34, 24);
  }
  gPlayState.bombsDirty = 0;
}
