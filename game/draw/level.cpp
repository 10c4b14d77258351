// The level box: the level number right-aligned over its background.
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

void GameDrawLevel() {
  // The box sits further right on screens wider than the phone's narrowest.
  const int base = KLGetScreenWidth() > 160 ? 78 : 87;
  KLDrawPlaneRect(kPlaneBackground, kLevelBox.x, kLevelBox.y, kLevelBox.x, kLevelBox.y, kLevelBox.w, kLevelBox.h);
  const int level = gGameRecord.level;
  int x = base;
  if (level < 10)
    x += 20;
  else if (level < 100)
    x += 15;
  else if (level < 1000)
    x += 10;
  else if (level < 10000)
    x += 5;
  GameDrawNumber(level, x, kLevelBox.y);
}
