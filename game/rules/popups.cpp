// The rising score figures: adding one, and moving them up frame by frame.
#include "game/rules/game_rules.h"

namespace {

void ClearColumnMark(int column) {
  if (column >= 0 && column < kBoardColumns) gPlayState.columnDirty[column] = 0;
}

// A spent figure's cells are drawn again.
void RefreshCoveredCells(const ScorePopup& popup) {
  const int column = GameColumnOfPixel(popup.x);
  const int row = GameColumnOfPixel(popup.y);  // the column lookup, as the figure was placed
  if (row == kBoardColumns - 1) return;
  for (int x = column; x <= column + 1; ++x) {
    for (int y = row - 1; y <= row; ++y) {
      if (IsOnBoard(x, y) && CellStateAt(x, y) == kCellClean) CellStateAt(x, y) = kCellDirty;
    }
  }
}

}  // namespace

void GameAddPopup(int value, int x, int y, int zero, int timer) {
  // Timers never exceed 25, so this is always the first slot: a new figure replaces the one
  // still rising there.
  for (ScorePopup& popup : gGameRecord.popups) {
    if (popup.timer >= 999) continue;
    popup.value = static_cast<int16_t>(value);
    popup.zero = static_cast<int16_t>(zero);
    popup.x = static_cast<int16_t>(x);
    popup.y = static_cast<int16_t>(y);
    popup.timer = static_cast<int16_t>(timer);
    popup.column = GameColumnOfPixel(x);
    popup.columnRight = GameColumnOfPixel(x + 10);
    ClearColumnMark(popup.column);
    ClearColumnMark(popup.columnRight);
    return;
  }
}

void GameUpdatePopups() {
  for (ScorePopup& popup : gGameRecord.popups) {
    if (popup.timer > 0) {
      --popup.timer;
      if (gPlayState.frameCounter % 2 == 0) --popup.y;  // one pixel every second frame
      ClearColumnMark(popup.column);
      ClearColumnMark(popup.columnRight);
      if (popup.y < 29) popup.timer = 0;
      if (popup.timer == 0) gPlayState.redrawAll = 1;
    } else {
      RefreshCoveredCells(popup);
    }
  }
}
