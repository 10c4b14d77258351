// The title screen: the title picture and the spinning emblem beside the chosen game type.
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "game/rules/game_time.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

constexpr int16_t kEmblemRow = 230;
constexpr int16_t kEmblemWidth = 22;
constexpr int16_t kEmblemHeight = 18;
constexpr int16_t kLastEmblemFrame = 110;
constexpr int16_t kEmblemX = 84;  // beside the buttons, at the chosen button's height

}  // namespace

void GameAnimateTitleEmblem() {
  PlayState& p = gPlayState;
  const uint32_t now = GameNowHundredths();
  // A step needs at least four hundredths of a second since the last one.
  if (now <= p.animTime + 3) return;
  // Frames are source x offsets 0, 22 and so on to 110; from 110, or from a value between steps,
  // it returns to 0.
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
  if (type < kTitleButtons.size()) {
    const auto y = static_cast<int16_t>(kTitleButtons[type].area.top);
    KLDrawPlaneRect(kPlaneSprites, gPlayState.animFrame, kEmblemRow, kEmblemX, y, kEmblemWidth, kEmblemHeight);
  }
  GameDrawTitleMarks();
  KLUpdateScreen();
}
