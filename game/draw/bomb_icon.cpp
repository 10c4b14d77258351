// The bomb counter: one icon for every five bombs held, none below five.
#include <algorithm>

#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"

void GameDrawBombIcon() {
  const KLRect& box = kBombIconBox;
  KLDrawPlaneRect(kPlaneBackground, box.x, box.y, box.x, box.y, box.w, box.h);
  const int icon = std::min(gGameRecord.bombs / 5 - 1, 5);
  if (icon >= 0) {
    const int16_t srcX = static_cast<int16_t>(box.w * (icon % 3));
    const int16_t srcY = static_cast<int16_t>(icon < 3 ? 0 : box.h);
    KLDrawPlaneRect(kPlaneBombIcons, srcX, srcY, box.x, box.y, box.w, box.h);
  }
  gPlayState.bombsDirty = 0;
}
