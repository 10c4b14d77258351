// The LEVEL UP! and VIVIZA BOMB! banners over the board, shown while their timers run.
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

struct BannerPart {
  int16_t srcX, srcY, width, height, destX, destY;
};

void DrawBanner(const BannerPart& top, const BannerPart& bottom, bool present) {
  for (const BannerPart* part : {&top, &bottom}) {
    KLDrawPlaneRect(kPlaneSprites, part->srcX, part->srcY, part->destX, part->destY, part->width, part->height);
    if (present) {
      const KLRect rect{part->destX, part->destY, part->width, part->height};
      KLUpdateScreen(&rect);
    }
  }
}

// One frame of a banner gone: once it has run out, the next frame redraws the whole board.
bool CountDown(int32_t& timer) {
  if (timer > 0) --timer;
  if (timer != 0) return false;
  gPlayState.redrawAll = 1;
  return true;
}

}  // namespace

void GameDrawLevelUpBanner(bool present) {
  DrawBanner({0, 70, 88, 20, 39, 68}, {88, 70, 46, 19, 60, 86}, present);
  if (CountDown(gPlayState.levelUpTimer)) {
    GameDrawLevel();
    KLUpdateScreen(&kLevelBox);
  }
}

void GameDrawBombBanner(bool present) {
  DrawBanner({0, 20, 99, 20, 39, 68}, {0, 40, 83, 19, 48, 88}, present);
  CountDown(gPlayState.bombTimer);
}
