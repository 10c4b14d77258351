// Which cells the frame must redraw: the travelling atom's neighbourhood, the path, changed
// cells and the cells under rising score figures.
#include <algorithm>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"

namespace {

void Include(GameRecord& g, int column, int row) {
  g.dirtyMinX = std::min(g.dirtyMinX, column);
  g.dirtyMinY = std::min(g.dirtyMinY, row);
  g.dirtyMaxX = std::max(g.dirtyMaxX, column);
  g.dirtyMaxY = std::max(g.dirtyMaxY, row);
}

void StartEmpty(GameRecord& g) {
  g.dirtyMinX = kBoardColumns;
  g.dirtyMinY = kBoardRows;
  g.dirtyMaxX = 0;
  g.dirtyMaxY = 0;
}

// Every cell of the path, target to start, is drawn again and joins the region.
void MarkPath(GameRecord& g) {
  const int n = std::clamp<int>(g.pathLength, 0, kBoardCells);
  for (int k = n - 1; k >= 0; --k) {
    const PathNode& node = g.closedList[g.path[k]];
    if (!IsOnBoard(node.x, node.y)) continue;
    CellStateAt(node.x, node.y) = kCellDirty;
    Include(g, node.x, node.y);
  }
}

}  // namespace

bool GameDirtyRegion() {
  GameRecord& g = gGameRecord;
  bool any = false;
  if (g.phase == PhaseMoving) {
    // The cell just left, the current one and the next, where they exist.
    StartEmpty(g);
    const int n = g.pathLength;
    for (int k = n; k >= n - 2; --k) {
      if (k < 0 || k >= kBoardCells) continue;
      const PathNode& node = g.closedList[g.path[k]];
      if (IsOnBoard(node.x, node.y)) Include(g, node.x, node.y);
    }
    any = true;
  } else if (g.phase == PhaseDragging) {
    MarkPath(g);
    any = true;
  } else {
    if (g.phase == PhaseSelected) MarkPath(g);
    StartEmpty(g);
    for (int column = 0; column < kBoardColumns; ++column) {
      for (int row = 0; row < kBoardRows; ++row) {
        if (CellStateAt(column, row) == kCellClean) continue;
        Include(g, column, row);
        any = true;
      }
    }
  }
  for (const ScorePopup& popup : g.popups) {
    if (popup.timer <= 0) continue;
    const int c = GameColumnOfPixel(popup.x);
    const int q = GameColumnOfPixel(popup.y);  // the column lookup, as the figure was placed
    for (int column = c; column <= c + 1; ++column) {
      for (int row = q - 1; row <= q; ++row) {
        if (!IsOnBoard(column, row)) continue;
        Include(g, column, row);
        if (CellStateAt(column, row) < kCellPopping) CellStateAt(column, row) = kCellDirty;
      }
    }
    any = true;
  }
  return any;
}
