// The soundness test of a game record: everything the rules index with lies in range.
#include <cstdlib>

#include "game/layout.h"
#include "game/rules/game_rules.h"

namespace {

bool InRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

bool IsCell(int32_t x, int32_t y) { return IsOnBoard(x, y); }

bool ListsAreSound(const GameRecord& r) {
  if (!InRange(r.closedCount, 0, kBoardCells) || !InRange(r.openCount, 0, kBoardCells)) {
    return false;
  }
  const int total = r.closedCount + r.openCount;
  if (total != 0 && total != kBoardCells) return false;
  // Entries past the counts are left from earlier searches, so they too hold board cells.
  auto isNode = [](const PathNode& node) { return IsOnBoard(node.x, node.y) && InRange(node.cost, 0, kUnreachable); };
  for (int i = 0; i < kBoardCells; ++i) {
    if (!isNode(r.closedList[i]) || !isNode(r.openList[i])) return false;
  }
  bool seen[kBoardCells] = {};
  auto take = [&seen](const PathNode& node) {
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

bool AreNeighbours(const PathNode& a, const PathNode& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// Whether a closed entry before `before` is a neighbour of `node` that cost one step less.
bool HasCheaperNeighbour(const GameRecord& r, const PathNode& node, int before) {
  for (int j = 0; j < before; ++j) {
    const PathNode& other = r.closedList[j];
    if (other.cost == node.cost - 1 && AreNeighbours(other, node)) return true;
  }
  return false;
}

// The search's costs as it makes them: the start alone costs 0 and comes first, and every
// reachable cost was reached from a closed neighbour one step cheaper (closed earlier, for a
// closed entry). So a trace back from any closed cell ends at the start.
bool CostsAreSound(const GameRecord& r) {
  if (r.closedCount < 1 || r.closedList[0].cost != 0) return false;
  for (int i = 1; i < r.closedCount; ++i) {
    const PathNode& node = r.closedList[i];
    if (node.cost == kUnreachable) continue;
    if (node.cost < 1 || !HasCheaperNeighbour(r, node, i)) return false;
  }
  for (int i = 0; i < r.openCount; ++i) {
    const PathNode& node = r.openList[i];
    if (node.cost == kUnreachable) continue;
    if (node.cost < 1 || !HasCheaperNeighbour(r, node, r.closedCount)) return false;
  }
  return true;
}

bool IsNodeAt(const PathNode& node, int32_t x, int32_t y) { return node.x == x && node.y == y; }

// The direction of the step from `from` to its neighbour `to`.
int StepDirection(const PathNode& from, const PathNode& to) {
  if (to.y == from.y - 1) return kStepUp;
  if (to.y == from.y + 1) return kStepDown;
  if (to.x == from.x - 1) return kStepLeft;
  return kStepRight;
}

// A travelling atom: every step of the path joins neighbouring cells the way its direction
// says, the atom sits in the path's cell it has reached and the path ends at the destination.
// A path of one entry is an atom sent to its own cell (pressed again once its pop had ended):
// it arrives on the next tick.
bool TravelIsSound(const GameRecord& r) {
  if (r.pathLength < 1 || r.pathDir[0] != 0) return false;
  for (int k = 1; k < r.pathLength; ++k) {
    const PathNode& from = r.closedList[r.path[k]];
    const PathNode& to = r.closedList[r.path[k - 1]];
    if (!AreNeighbours(from, to) || StepDirection(from, to) != r.pathDir[k]) return false;
  }
  return IsNodeAt(r.closedList[r.path[r.pathLength - 1]], r.moveX, r.moveY) &&
         IsNodeAt(r.closedList[r.path[0]], r.destX, r.destY);
}

// A selected atom: the search starts from it and it has not begun to travel.
bool SelectionIsSound(const GameRecord& r) {
  return IsNodeAt(r.closedList[0], r.selX, r.selY) && r.moveX == r.selX && r.moveY == r.selY && r.offsetX == 0 &&
         r.offsetY == 0;
}

// The figures stay within what a game reaches, far inside 32 bits for every step play adds
// to them (the time gauge multiplies the time left by 64).
constexpr int64_t kFigureLimit = 100000000;
constexpr int64_t kTimeLeftLimit = 10000000;  // hundredths of a second: over 27 hours
constexpr int kFastestTravel = 8;             // pixels per hundredth, the top speed setting's cap

// The multiplier each game type is given when it starts; play never changes it.
int32_t MultiplierOf(uint32_t gameType) { return gameType == GameTypeEasy ? 1 : gameType == GameTypeHard ? 2 : 4; }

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
  if (r.phase != PhaseIdle && r.phase != PhaseSelected && r.phase != PhaseMoving && r.phase != PhaseDragging) {
    return false;
  }
  if (r.gameType > GameTypeTimed || r.bombs > kBombLimit) return false;
  if (!InRange(r.colours, 3, kMaxColours) || r.scoreMultiplier != MultiplierOf(r.gameType)) {
    return false;
  }
  if (!InRange(r.score, 0, kScoreLimit) || !InRange(r.shownScore, 0, kScoreLimit)) return false;
  if (!InRange(r.chainValue, 0, kFigureLimit) || !InRange(r.atomsCollected, 0, kFigureLimit) ||
      !InRange(r.timeLeft, 0, kTimeLeftLimit)) {
    return false;
  }
  // The end countdown starts at 0 and the game ends on its first step.
  if (!InRange(r.endDelay, -1, 0)) return false;
  if (!IsCell(r.selX, r.selY) || !IsCell(r.destX, r.destY) || !IsCell(r.moveX, r.moveY)) {
    return false;
  }
  if (!InRange(r.movingColour, 0, kMaxColours) || !InRange(r.moveSpeed, 0, kFastestTravel)) {
    return false;
  }
  if (!InRange(r.offsetX, -kCellSize, kCellSize) || !InRange(r.offsetY, -kCellSize, kCellSize)) {
    return false;
  }
  if (!InRange(r.dirtyMinX, 0, kBoardColumns) || !InRange(r.dirtyMinY, 0, kBoardRows) ||
      !InRange(r.dirtyMaxX, 0, kBoardColumns - 1) || !InRange(r.dirtyMaxY, 0, kBoardRows - 1)) {
    return false;
  }
  for (const ScorePopup& popup : r.popups) {
    if (!InRange(popup.column, 0, kBoardColumns - 1) || !InRange(popup.columnRight, 0, kBoardColumns - 1)) {
      return false;
    }
  }
  if (!ListsAreSound(r) || !PathIsSound(r)) return false;
  if (r.phase == PhaseIdle) return true;
  // A selection needs its search lists and an atom of a colour, a travel its path.
  if (!InRange(r.movingColour, 1, kMaxColours) || !CostsAreSound(r)) return false;
  if (r.phase == PhaseMoving) return TravelIsSound(r) && InRange(r.moveSpeed, 1, kFastestTravel);
  return SelectionIsSound(r);
}
