// The path search: step costs, initial lists, costs, resumption and the trace's tie-break.
#include <cstdlib>
#include <cstring>
#include <random>

#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

using PathTest = RulesTest;

const BoardPicture kEmptyBoard = {".........", ".........", ".........", ".........",
                                  ".........", ".........", ".........", "........."};

// A wall in column 2 with one gap, which holds an announced atom.
const BoardPicture kWall = {"1.1......", "..1......", "..1......", "..b......",
                            "..1......", "..1......", "..1......", "..1......"};

bool SameLists(const GameRecord& a, const GameRecord& b) {
  return a.closedCount == b.closedCount && a.openCount == b.openCount &&
         std::memcmp(a.closedList, b.closedList, sizeof a.closedList) == 0 &&
         std::memcmp(a.openList, b.openList, sizeof a.openList) == 0;
}

TEST_F(PathTest, StepCostIsOneOnlyIntoAFreeOrAnnouncedNeighbour) {
  LoadBoard(kWall);
  EXPECT_EQ(PathStepCost(1, 0, 1, 1), 1);    // empty, below
  EXPECT_EQ(PathStepCost(1, 3, 2, 3), 1);    // announced, right
  EXPECT_EQ(PathStepCost(1, 1, 2, 1), 127);  // full atom
  EXPECT_EQ(PathStepCost(1, 1, 0, 0), 127);  // diagonal
  EXPECT_EQ(PathStepCost(1, 1, 1, 1), 127);  // the cell itself
  EXPECT_EQ(PathStepCost(1, 1, 1, 3), 127);  // two rows away
}

TEST_F(PathTest, InitClosesTheStartAndOpensEveryOtherCellInRowOrder) {
  LoadBoard(kWall);
  PathInit(0, 0);
  const GameRecord& g = gGameRecord;
  ASSERT_EQ(g.closedCount, 1);
  ASSERT_EQ(g.openCount, 71);
  EXPECT_EQ(g.closedList[0].x, 0);
  EXPECT_EQ(g.closedList[0].y, 0);
  EXPECT_EQ(g.closedList[0].cost, 0);
  EXPECT_EQ(g.openList[0].x, 1);
  EXPECT_EQ(g.openList[0].y, 0);
  EXPECT_EQ(g.openList[0].cost, 1);
  EXPECT_EQ(g.openList[8].x, 0);  // row 1 starts after the eight other cells of row 0
  EXPECT_EQ(g.openList[8].y, 1);
  EXPECT_EQ(g.openList[8].cost, 1);
  EXPECT_EQ(g.openList[9].cost, 127);
  EXPECT_EQ(g.openList[70].x, 8);
  EXPECT_EQ(g.openList[70].y, 7);
}

struct CostCase {
  int tx, ty, cost;
};

class PathCostTest : public RulesTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(PathCostTest, FindsTheShortestWayThroughTheGap) {
  LoadBoard(kWall);
  PathInit(0, 0);
  EXPECT_EQ(PathSearch(GetParam().tx, GetParam().ty), GetParam().cost);
}

INSTANTIATE_TEST_SUITE_P(Targets, PathCostTest,
                         ::testing::Values(CostCase{0, 0, 0}, CostCase{1, 0, 1}, CostCase{1, 3, 4}, CostCase{2, 3, 5},
                                           CostCase{3, 0, 9}, CostCase{8, 7, 15}, CostCase{2, 0, 127},
                                           CostCase{2, 5, 127}));

TEST_F(PathTest, AClosedGapMakesTheFarSideUnreachable) {
  LoadBoard(kWall);
  BoardAt(2, 3) = 1;
  PathInit(0, 0);
  EXPECT_EQ(PathSearch(4, 4), 127);
  // Every reachable cell was closed on the way, with its true cost.
  EXPECT_EQ(PathSearch(1, 7), 8);
  EXPECT_EQ(PathSearch(4, 4), 127);
}

TEST_F(PathTest, ResumedSearchesEndWithTheListsOfOneSearch) {
  LoadBoard(kWall);
  PathInit(0, 0);
  EXPECT_EQ(PathSearch(1, 3), 4);
  const int closedAfterFirst = gGameRecord.closedCount;
  EXPECT_EQ(PathSearch(1, 1), 2);  // already closed: answered from the list
  EXPECT_EQ(gGameRecord.closedCount, closedAfterFirst);
  EXPECT_EQ(PathSearch(6, 6), 12);
  EXPECT_GT(gGameRecord.closedCount, closedAfterFirst);
  const GameRecord resumed = gGameRecord;

  PathInit(0, 0);
  EXPECT_EQ(PathSearch(6, 6), 12);
  EXPECT_TRUE(SameLists(resumed, gGameRecord));
}

TEST_F(PathTest, TracePrefersTheMostRecentlyClosedNeighbour) {
  LoadBoard(kEmptyBoard);
  BoardAt(0, 0) = 1;
  PathInit(0, 0);
  ASSERT_EQ(PathSearch(1, 1), 2);
  // Closed in this order: (0,0), (1,0), (0,1), (2,0), (1,1). Back from (1,1) both (1,0) and
  // (0,1) cost 1; (0,1) was closed later and wins.
  PathTrace(1, 1);
  const GameRecord& g = gGameRecord;
  ASSERT_EQ(g.pathLength, 3);
  EXPECT_EQ(g.path[0], 4);
  EXPECT_EQ(g.path[1], 2);
  EXPECT_EQ(g.path[2], 0);
  EXPECT_EQ(g.path[3], 0);
  EXPECT_EQ(g.pathDir[0], 0);
  EXPECT_EQ(g.pathDir[1], kStepRight);  // (0,1) to (1,1)
  EXPECT_EQ(g.pathDir[2], kStepDown);   // (0,0) to (0,1)
}

TEST_F(PathTest, TraceOfACellNotClosedIsTheStartAlone) {
  LoadBoard(kEmptyBoard);
  PathInit(3, 3);
  PathSearch(3, 4);
  PathTrace(8, 7);
  EXPECT_EQ(gGameRecord.pathLength, 1);
  EXPECT_EQ(gGameRecord.path[0], 0);
  EXPECT_EQ(gGameRecord.path[1], 0);
}

// On random boards every traced path is a chain of free neighbours, one cell per step of its
// cost, whose directions lead from the start to the target.
TEST_F(PathTest, TracedPathsWalkFromStartToTargetOnRandomBoards) {
  std::mt19937 random(5);
  int traced = 0;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < kBoardCells; ++i) {
      const unsigned r = random() % 10;
      gGameRecord.board[i] = static_cast<int8_t>(r < 3 ? 1 : (r < 4 ? -2 : 0));
    }
    const int sx = static_cast<int>(random() % kBoardColumns);
    const int sy = static_cast<int>(random() % kBoardRows);
    const int tx = static_cast<int>(random() % kBoardColumns);
    const int ty = static_cast<int>(random() % kBoardRows);
    BoardAt(sx, sy) = 3;
    PathInit(sx, sy);
    const int cost = PathSearch(tx, ty);
    if (cost == 127) continue;
    PathTrace(tx, ty);
    const GameRecord& g = gGameRecord;
    ASSERT_EQ(g.pathLength, cost + 1);
    ASSERT_EQ(g.path[g.pathLength - 1], 0);
    int x = sx, y = sy;
    for (int k = g.pathLength - 1; k >= 1; --k) {
      switch (g.pathDir[k]) {
        case kStepUp: --y; break;
        case kStepDown: ++y; break;
        case kStepLeft: --x; break;
        case kStepRight: ++x; break;
        default: FAIL() << "direction " << int(g.pathDir[k]);
      }
      const PathNode& node = g.closedList[g.path[k - 1]];
      ASSERT_EQ(node.x, x);
      ASSERT_EQ(node.y, y);
      ASSERT_LE(BoardAt(x, y), 0);
    }
    EXPECT_EQ(x, tx);
    EXPECT_EQ(y, ty);
    ++traced;
  }
  EXPECT_GT(traced, 50);
}

}  // namespace
