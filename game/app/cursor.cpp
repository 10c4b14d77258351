// The board cursor: one step at a time, with the path preview following it.
#include "game/rules/game_rules.h"

void GameMoveCursor(int dx, int dy) {
  GameRecord& g = gGameRecord;
  GameCursor& cursor = gGameCursor;
  if (IsOnBoard(cursor.column, cursor.row)) CellStateAt(cursor.column, cursor.row) = kCellDirty;
  const int column = cursor.column + dx;
  const int row = cursor.row + dy;
  if (!IsOnBoard(column, row)) return;  // the cursor cell is still marked for redraw
  cursor.column = static_cast<int8_t>(column);
  cursor.row = static_cast<int8_t>(row);
  if ((g.phase == PhaseSelected || g.phase == PhaseDragging) && PathSearch(column, row) != kUnreachable) {
    g.destX = column;
    g.destY = row;
    PathTrace(column, row);
  }
  CellStateAt(column, row) = kCellDirty;
}
