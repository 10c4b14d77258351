// One frame of the game screen: the board image when it is new, then only what changed while
// playing, or the whole screen at once when paused or over.
#include "framework/kl_app.h"
#include "game/app/game_states.h"
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"
#include "gfx/screen.h"

namespace {

void PresentRect(const KLRect& rect) { KLUpdateScreen(&rect); }

// The changed cells, the travelling atom, path, popups, cursor and banners, each presented.
void DrawPlayingFrame() {
  GameRecord& g = gGameRecord;
  PlayState& p = gPlayState;
  const bool dirty = GameDirtyRegion();
  if (dirty || p.levelUpTimer > 0 || p.bombTimer > 0 || p.redrawAll || p.hudDirty) {
    if (p.redrawAll) {
      g.dirtyMinX = 0;
      g.dirtyMinY = 0;
      g.dirtyMaxX = kBoardColumns - 1;
      g.dirtyMaxY = kBoardRows - 1;
      p.redrawAll = 0;
    }
    const bool empty = g.dirtyMinX > g.dirtyMaxX || g.dirtyMinY > g.dirtyMaxY;
    const int16_t x = static_cast<int16_t>(CellPixelX(g.dirtyMinX));
    const int16_t y = static_cast<int16_t>(CellPixelY(g.dirtyMinY));
    const int16_t w = static_cast<int16_t>(kCellSize * (g.dirtyMaxX - g.dirtyMinX + 1));
    const int16_t h = static_cast<int16_t>(kCellSize * (g.dirtyMaxY - g.dirtyMinY + 1));
    if (!empty) {
      KLDrawPlaneRect(kPlaneBackground, x, y, x, y, w, h);
      GameDrawCells(g.dirtyMinX, g.dirtyMinY, g.dirtyMaxX, g.dirtyMaxY);
      GameFlushBlobs();
      GameDrawCursor(gGameCursor.column, gGameCursor.row);
    }
    if (p.levelUpTimer != 0) GameDrawLevelUpBanner(true);
    if (p.bombTimer != 0) GameDrawBombBanner(true);
    if (p.hudDirty) {
      GameDrawCombo();
      PresentRect(kComboBox);
      PresentRect(kComboBar);
    }
    if (!empty) PresentRect({x, y, w, h});
  }
  GamePresentScore();
  p.hudDirty = 1;  // the next frame draws the combo again
  GameDrawGauges();
  PresentRect(kLeftGauge);
  PresentRect(kRightGauge);
  GameDrawBombIcon();
  PresentRect(kBombIconBox);
  GameDrawHudMarks();
}

// Paused and game over: everything drawn, then one present of the whole screen.
void DrawWholeScreen(uint32_t state) {
  KLDrawToScreen();
  KLDrawPlane(kPlaneBackground);
  GameDrawElement(kElementScoreToScreen);
  GameDrawLevel();
  GameDrawGauges();
  GameDrawBombIcon();
  GameDrawCombo();
  gPlayState.bombsDirty = 1;
  gPlayState.hudDirty = 1;
  if (state == StateGameOver) GameDrawCells(0, 0, kBoardColumns - 1, kBoardRows - 1);
  // The paused board stays hidden, also on the frame after a redraw queued its atoms.
  if (state == StatePaused) GameDropBlobs();
  GameFlushBlobs();
  if (state == StatePaused) GameDrawElement(kElementPaused);
  if (state == StateGameOver) GameDrawSummary();
  KLUpdateScreen();
}

}  // namespace

void GameResetBoardDrawn() {
  gGameRecord.boardDrawn = 0;
  gPlayState.redrawAll = 1;
  gPlayState.hudDirty = 1;
}

void GameDrawBoardImage() {
  KLDrawToScreen();
  KLDrawPlane(kPlaneBackground);
  GameQueueBoard();
  GameDrawLevel();
  GameDrawElement(kElementScoreToScreen);
  KLUpdateScreen();
  gGameRecord.boardDrawn = 1;
}

void GameDrawScreen() {
  if (!gGameRecord.boardDrawn) GameDrawBoardImage();
  const uint32_t state = KLGetState();
  if (state == StatePlaying)
    DrawPlayingFrame();
  else if (state == StatePaused || state == StateGameOver)
    DrawWholeScreen(state);
}
