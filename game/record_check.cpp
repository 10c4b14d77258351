// The soundness test of a game record: everything the rules index with lies in range.
#include "game/game_rules.h"

namespace {

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

bool IsCell(int32_t x, int32_t y) { return IsOnBoard(x, y); }

bool ListsAreSound(const GameRecord& r) {
  if (!InRange(r.closedCount, 0, kBoardCells) || !InRange(r.openCount, 0, kBoardCells)) {
    return false;
  }
  const int total = r.closedCount + r.openCount;
  if (total != 0 && total != kBoardCells) return false;
  bool seen[kBoardCells] = {};
  auto take = [&seen](const PathNode& node) {
    if (!IsOnBoard(node.x, node.y) || !InRange(node.cost, 0, kUnreachable)) return false;
    bool& cell = seen[CellIndex(node.x, node.y)];
    if (cell) return false;  // every cell is in exactly one list
    cell = true;
    return true;
  };
  for (int i = 0; i < r.closedCount; ++i) {
    if (!take(r.closedList[i])) return false;
  }
  for (int i = 0; i < r.openCount; ++i) {
    if (!take(r.openList[i])) return false;
  }
  return true;
}

// A new selection starts new lists but keeps the last path until the next trace, so only a
// travelling atom's path has to lie within the closed list.
bool PathIsSound(const GameRecord& r) {
  if (!InRange(r.pathLength, 0, kBoardCells - 1)) return false;
  if (r.pathLength == 0) return true;
  const int lastEntry = r.phase == PhaseMoving ? r.closedCount - 1 : kBoardCells - 1;
  for (int k = 0; k <= r.pathLength; ++k) {
    if (!InRange(r.path[k], 0, lastEntry)) return false;
  }
  for (int k = 0; k < r.pathLength; ++k) {
    if (!InRange(r.pathDir[k], 0, kStepRight)) return false;
  }
  return true;
}

}  // namespace

bool GameRecordIsSound(const GameRecord& r) {
  for (int i = 0; i < kBoardCells; ++i) {
    if (!InRange(r.board[i], -kMaxColours, kMaxColours)) return false;
    if (!InRange(r.cellState[i], kCellClean, kCellLastState)) return false;
  }
  if (r.phase != PhaseIdle && r.phase != PhaseSelected && r.phase != PhaseMoving &&
      r.phase != PhaseDragging) {
    return false;
  }
  if (r.gameType > GameTypeTimed || r.colours > kMaxColours || r.bombs > kBombLimit) return false;
  if (!InRange(r.score, 0, kScoreLimit) || !InRange(r.shownScore, 0, kScoreLimit)) return false;
  if (!IsCell(r.selX, r.selY) || !IsCell(r.destX, r.destY) || !IsCell(r.moveX, r.moveY)) {
    return false;
  }
  if (!InRange(r.movingColour, 0, kMaxColours)) return false;
  if (!InRange(r.dirtyMinX, 0, kBoardColumns) || !InRange(r.dirtyMinY, 0, kBoardRows) ||
      !InRange(r.dirtyMaxX, 0, kBoardColumns - 1) || !InRange(r.dirtyMaxY, 0, kBoardRows - 1)) {
    return false;
  }
  for (const ScorePopup& popup : r.popups) {
    if (!InRange(popup.column, 0, kBoardColumns - 1) ||
        !InRange(popup.columnRight, 0, kBoardColumns - 1)) {
      return false;
    }
  }
  if (!ListsAreSound(r) || !PathIsSound(r)) return false;
  // A selection needs its search lists, a travel its path.
  if (r.phase != PhaseIdle && r.closedCount == 0) return false;
  if (r.phase == PhaseMoving && r.pathLength < 1) return false;
  return true;
}
