// The path search over the record's lists, resuming where the last call stopped, and its trace.
#include <cstdlib>
#include <cstring>

#include "game/rules/game_rules.h"

namespace {

bool AreNeighbours(const PathNode& a, const PathNode& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

bool IsNode(const PathNode& node, int x, int y) { return node.x == x && node.y == y; }

// The direction of the step from cell `from` to its neighbour `to`.
int8_t StepDirection(const PathNode& from, const PathNode& to) {
  if (to.y == from.y - 1) return kStepUp;
  if (to.y == from.y + 1) return kStepDown;
  if (to.x == from.x - 1) return kStepLeft;
  return kStepRight;
}

}  // namespace

int PathStepCost(int ax, int ay, int bx, int by) {
  if (!IsOnBoard(bx, by) || std::abs(ax - bx) + std::abs(ay - by) != 1) return kUnreachable;
  return BoardAt(bx, by) <= 0 ? 1 : kUnreachable;  // announced atoms do not block
}

void PathInit(int x0, int y0) {
  GameRecord& g = gGameRecord;
  g.closedCount = 0;
  g.openCount = 0;
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      const PathNode node{static_cast<int8_t>(x), static_cast<int8_t>(y), 0};
      if (x == x0 && y == y0) {
        g.closedList[g.closedCount++] = node;
      } else {
        g.openList[g.openCount] = node;
        g.openList[g.openCount++].cost = static_cast<int8_t>(PathStepCost(x0, y0, x, y));
      }
    }
  }
}

int PathSearch(int tx, int ty) {
  GameRecord& g = gGameRecord;
  for (int i = 0; i < g.closedCount; ++i) {
    if (IsNode(g.closedList[i], tx, ty)) return g.closedList[i].cost;
  }
  bool targetClosed = false;
  while (g.openCount > 0 && !targetClosed && g.closedCount < kBoardCells) {
    int best = 0;
    for (int i = 1; i < g.openCount; ++i) {
      if (g.openList[i].cost < g.openList[best].cost) best = i;  // the earliest wins a tie
    }
    const PathNode picked = g.openList[best];
    g.closedList[g.closedCount++] = picked;
    std::memmove(&g.openList[best], &g.openList[best + 1], sizeof(PathNode) * (g.openCount - best - 1));
    --g.openCount;
    targetClosed = IsNode(picked, tx, ty);
    // The cells around the target are relaxed too, so that a later call can go on from here.
    for (int i = 0; i < g.openCount; ++i) {
      PathNode& e = g.openList[i];
      const int step = PathStepCost(picked.x, picked.y, e.x, e.y);
      const int candidate = (step == kUnreachable || picked.cost == kUnreachable) ? kUnreachable : picked.cost + step;
      if (candidate < e.cost) e.cost = static_cast<int8_t>(candidate);
    }
  }
  // Every cell of the board is in one of the lists, so the target is the last one closed.
  return targetClosed ? g.closedList[g.closedCount - 1].cost : kUnreachable;
}

void PathTrace(int tx, int ty) {
  GameRecord& g = gGameRecord;
  int index = 0;  // the start stands in for a target that was never closed
  for (int i = g.closedCount - 1; i >= 1; --i) {
    if (IsNode(g.closedList[i], tx, ty)) {
      index = i;
      break;
    }
  }
  g.path[0] = static_cast<int8_t>(index);
  g.pathDir[0] = 0;
  g.pathLength = 1;
  int current = index;
  // Walking back through the closing order, the first cheaper neighbour is the one closed
  // most recently; the last entry written is the start.
  for (int j = index - 1; j >= 0 && g.pathLength < kBoardCells - 1; --j) {
    const PathNode& candidate = g.closedList[j];
    const PathNode& here = g.closedList[current];
    if (candidate.cost < here.cost && AreNeighbours(candidate, here)) {
      g.pathDir[g.pathLength] = StepDirection(candidate, here);
      g.path[g.pathLength] = static_cast<int8_t>(j);
      ++g.pathLength;
      current = j;
    }
  }
  g.path[g.pathLength] = 0;
}
