// The instructions: ten shadowed lines over the empty playing screen, score 0, level 1.
#include "game/draw/game_draw.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

constexpr uint16_t kFirstLine = 5010;
constexpr int kLines = 10;
// Each line's text y; its shadow lies one pixel lower and one to the right.
constexpr int16_t kLineY[kLines] = {25, 35, 45, 55, 75, 85, 95, 105, 115, 135};

}  // namespace

void GameDrawInstructions() {
  KLDrawToScreen();
  KLDrawPlane(kPlaneBackground);
  KLSetFont(kFontNormal);
  for (int i = 0; i < kLines; ++i) {
    KLDrawTextResource(static_cast<uint16_t>(kFirstLine + i), 6, static_cast<int16_t>(kLineY[i] + 1), kKLAlignLeft,
                       kKLColourBlack);
  }
  for (int i = 0; i < kLines; ++i) {
    KLDrawTextResource(static_cast<uint16_t>(kFirstLine + i), 5, kLineY[i], kKLAlignLeft, kKLColourYellow);
  }
  gGameRecord.score = 0;
  gGameRecord.shownScore = 0;
  GameDrawScorePanel();
  GameDrawElement(kElementScoreToScreen);
  gPlayState.hudDirty = 1;
  gGameRecord.level = 1;
  GameDrawLevel();
  KLRestoreFont();
  KLUpdateScreen();
}
