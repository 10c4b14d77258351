// The title screen: the title picture and the spinning emblem beside the chosen game type.
#include <array>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_time.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

constexpr int16_t kEmblemRow = 230;
constexpr int16_t kEmblemWidth = 22;
constexpr int16_t kEmblemHeight = 18;
constexpr int16_t kLastEmblemFrame = 110;
constexpr std::array<int16_t, 3> kEmblemY{101, 120, 138};  // easy, hard, time trial

}  // namespace

void GameAnimateTitleEmblem() {
  PlayState& p = gPlayState;
  const uint32_t now = GameNowHundredths();
  if (now <= p.animTime + 3) return;
  const bool onStep = p.animFrame >= 0 && p.animFrame < kLastEmblemFrame && p.animFrame % 22 == 0;
  p.animFrame = static_cast<int16_t>(onStep ? p.animFrame + kEmblemWidth : 0);
  p.animTime = now;
}

void GameDrawTitle() {
  KLDrawToScreen();
  GameResetBoardDrawn();
  KLDrawPlane(kPlaneTitle);
  GameAnimateTitleEmblem();
  const uint32_t type = gGameOptions.gameType;
  if (type < kEmblemY.size()) {
    KLDrawPlaneRect(kPlaneSprites, gPlayState.animFrame, kEmblemRow, 84, kEmblemY[type], kEmblemWidth, kEmblemHeight);
  }
  GameDrawTitleMarks();
  KLUpdateScreen();
}
