// The instructions: ten shadowed lines on a dark panel over the empty playing screen, score 0,
// level 1.
#include "game/draw/game_draw.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "gfx/fills.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

constexpr uint16_t kFirstLine = 5010;
constexpr int kLines = 10;
// Each line's text y; its shadow lies one pixel lower and one to the right.
constexpr int16_t kLineY[kLines] = {25, 35, 45, 55, 75, 85, 95, 105, 115, 135};

// The panel the lines stand on: the board, its pieces and the gauges' rails would show
// through the thin yellow strokes; the rim matches the HUD's boxes.
constexpr KLRect kPanel{2, 27, 172, 123};
constexpr uint32_t kPanelFace = KLRGB(0x0c, 0x14, 0x30);
constexpr uint32_t kPanelRim = KLRGB(0x58, 0x68, 0xa0);

void DrawPanel() {
  KLFillRectRGB(kPanelRim, kPanel);
  KLFillRectRGB(kPanelFace, {static_cast<int16_t>(kPanel.x + 1), static_cast<int16_t>(kPanel.y + 1),
                             static_cast<int16_t>(kPanel.w - 2), static_cast<int16_t>(kPanel.h - 2)});
}

}  // namespace

void GameDrawInstructions() {
  KLDrawToScreen();
  KLDrawPlane(kPlaneBackground);
  DrawPanel();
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
