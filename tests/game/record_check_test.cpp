// The soundness test of a game record, which refuses values the rules cannot index with.
#include <climits>
#include <vector>

#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

using RecordCheckTest = RulesTest;

// Checks that GameRecordIsSound accepts records the rules produce and refuses ones with a damaged
// field. Most tests build a good record by selecting the atom at (0, 0), often sending it on to
// (5, 5), then change a copy and expect a refusal. Many damages keep each value within its own
// range and break only its agreement with others, such as the path, the search lists or the game
// type. One test goes the other way and gives GameMoveStep a shortened path, to show that the
// travel still ends.
TEST_F(RecordCheckTest, AcceptsANewGameAndAGameInMotion) {
  GameNew();
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
  // Emptying the board leaves the way to (5, 5) open, whatever the new game placed. The second
  // check then sees a record in PhaseMoving.
  for (int i = 0; i < kBoardCells; ++i) gGameRecord.board[i] = 0;
  BoardAt(0, 0) = 1;
  TapCell(0, 0);
  TapCell(5, 5);
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
}

// A zeroed record has no colours in play: resumed, its first spawn would draw Random(0).
TEST_F(RecordCheckTest, RefusesAZeroRecord) { EXPECT_FALSE(GameRecordIsSound(GameRecord{})); }

// A travel whose path has one entry left arrives on its step, and one with none at once, never
// following a direction the path does not have.
TEST_F(RecordCheckTest, ATravelWithNoStepLeftArrivesAtOnce) {
  for (int32_t length : {1, 0, -5}) {
    SCOPED_TRACE(length);
    StartPlay(GameTypeEasy);
    BoardAt(0, 0) = 1;
    TapCell(0, 0);
    TapCell(5, 5);
    ASSERT_EQ(gGameRecord.phase, PhaseMoving);
    // The destination is left at (5, 5), so an arrival must put the atom there, however short the
    // path claims to be.
    gGameRecord.pathLength = length;
    // The trace gives entry 0 the direction 0, as no step leads on from the destination. A real
    // direction here would carry the atom sideways if the step followed it.
    gGameRecord.pathDir[0] = kStepRight;
    GameMoveStep();
    EXPECT_EQ(gGameRecord.phase, PhaseIdle);
    EXPECT_EQ(BoardAt(5, 5), 1);
  }
}

// A selected atom whose search does not start from it, or that has begun to travel.
TEST_F(RecordCheckTest, RefusesASelectionApartFromItsSearch) {
  // Each new value is a legal cell or offset by itself. It is wrong only because a selected atom
  // must rest, with offset 0, on the cell where its search began.
  const std::vector<void (*)(GameRecord&)> damages = {
      [](GameRecord& r) { r.selX = 4; },
      [](GameRecord& r) { r.moveY = 1; },
      [](GameRecord& r) { r.offsetY = 3; },
  };
  GameNew();
  for (int i = 0; i < kBoardCells; ++i) gGameRecord.board[i] = 0;
  BoardAt(0, 0) = 1;
  TapCell(0, 0);
  ASSERT_EQ(gGameRecord.phase, PhaseSelected);
  ASSERT_TRUE(GameRecordIsSound(gGameRecord));
  for (size_t i = 0; i < damages.size(); ++i) {
    // A fresh copy for each damage keeps them from adding up, so each one has to be refused by
    // itself.
    GameRecord damaged = gGameRecord;
    damages[i](damaged);
    EXPECT_FALSE(GameRecordIsSound(damaged)) << "damage " << i;
  }
}

// A named change to one record. The lambdas capture nothing, which is what lets them convert to
// this plain function pointer.
struct DamageCase {
  const char* name;
  void (*damage)(GameRecord&);
};

class RecordDamageTest : public RulesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RecordDamageTest, RefusesTheRecord) {
  // These are the steps that the first test shows to end in a sound record, so the refusal below
  // can only come from the damage.
  GameNew();
  for (int i = 0; i < kBoardCells; ++i) gGameRecord.board[i] = 0;
  BoardAt(0, 0) = 1;
  TapCell(0, 0);
  TapCell(5, 5);
  GameRecord damaged = gGameRecord;
  GetParam().damage(damaged);
  EXPECT_FALSE(GameRecordIsSound(damaged));
}

// Many values lie just past a limit: columns run from 0 to 8, rows from 0 to 7 and cells from 0 to
// 71, so 9, 8 and 72 must be refused. Others keep to the limits: ListDuplicate leaves the counts
// right but lists one cell twice, and StaleListEntry spoils an entry beyond closedCount, which is
// checked all the same.
INSTANTIATE_TEST_SUITE_P(
    Damage, RecordDamageTest,
    ::testing::Values(
        DamageCase{"BoardByte", [](GameRecord& r) { r.board[3] = 9; }},
        DamageCase{"CellState", [](GameRecord& r) { r.cellState[3] = 11; }},
        DamageCase{"Phase", [](GameRecord& r) { r.phase = static_cast<Phase>(3); }},
        DamageCase{"GameType", [](GameRecord& r) { r.gameType = static_cast<GameType>(3); }},
        DamageCase{"Score", [](GameRecord& r) { r.score = 1000000; }},
        DamageCase{"Bombs", [](GameRecord& r) { r.bombs = 35; }},
        DamageCase{"Selection", [](GameRecord& r) { r.selX = 9; }},
        DamageCase{"TravelCell", [](GameRecord& r) { r.moveY = -1; }},
        DamageCase{"PathLength", [](GameRecord& r) { r.pathLength = 80; }},
        DamageCase{"PathEntry", [](GameRecord& r) { r.path[1] = 72; }},
        DamageCase{"PathDirection", [](GameRecord& r) { r.pathDir[1] = 5; }},
        DamageCase{"ListCounts", [](GameRecord& r) { r.openCount -= 1; }},
        DamageCase{"ListCell", [](GameRecord& r) { r.openList[0].x = 9; }},
        DamageCase{"ListDuplicate", [](GameRecord& r) { r.openList[0] = r.closedList[0]; }},
        DamageCase{"PopupColumn", [](GameRecord& r) { r.popups[2].columnRight = 9; }},
        DamageCase{"DirtyRegion", [](GameRecord& r) { r.dirtyMaxY = 8; }},
        // A travel that never arrives: one entry left, not marked as the destination's.
        DamageCase{"TravelWithoutAStep", [](GameRecord& r) {
          r.pathLength = 1;
          r.pathDir[0] = kStepRight;
        }},
        // One entry whose direction is right, but the atom is not at the destination.
        DamageCase{"TravelOfOneEntryAwayFromItsAtom", [](GameRecord& r) { r.pathLength = 1; }},
        DamageCase{"TravelFirstDirection", [](GameRecord& r) { r.pathDir[0] = kStepUp; }},
        DamageCase{"TravelStepDirection", [](GameRecord& r) {
          // The direction into the destination is swapped for another valid one, so a range check
          // would let it pass; only comparing it with the two cells finds it.
          r.pathDir[1] = r.pathDir[1] == kStepUp ? kStepDown : kStepUp;
        }},
        DamageCase{"TravelStepNotANeighbour", [](GameRecord& r) { r.path[1] = r.path[0]; }},
        DamageCase{"TravelAtomOffItsPath", [](GameRecord& r) { r.moveX = 8; }},
        DamageCase{"TravelDestination", [](GameRecord& r) { r.destY = 0; }},
        DamageCase{"TravelSpeed", [](GameRecord& r) { r.moveSpeed = 0; }},
        DamageCase{"TravelOffset", [](GameRecord& r) { r.offsetX = 17; }},
        DamageCase{"SearchStartCost", [](GameRecord& r) { r.closedList[0].cost = 1; }},
        DamageCase{"SearchCostFromNowhere", [](GameRecord& r) {
          // A cell the search has not reached has no closed neighbour to take a cost from. The far
          // corner (8, 7), for example, is 15 steps from the start and would now claim 5.
          for (PathNode& node : r.openList) {
            if (node.cost == kUnreachable) node.cost = 5;
          }
        }},
        DamageCase{"StaleListEntry", [](GameRecord& r) { r.closedList[71].y = 8; }},
        DamageCase{"MovingColour", [](GameRecord& r) { r.movingColour = 0; }},
        DamageCase{"Multiplier", [](GameRecord& r) { r.scoreMultiplier = 0x40000000; }},
        DamageCase{"MultiplierOfAnotherType", [](GameRecord& r) { r.scoreMultiplier = 4; }},
        DamageCase{"ChainValue", [](GameRecord& r) { r.chainValue = INT32_MAX; }},
        DamageCase{"AtomsCollected", [](GameRecord& r) { r.atomsCollected = INT32_MAX; }},
        DamageCase{"TimeLeft", [](GameRecord& r) { r.timeLeft = INT32_MIN; }},
        DamageCase{"EndDelay", [](GameRecord& r) { r.endDelay = INT32_MIN; }},
        DamageCase{"TooFewColours", [](GameRecord& r) { r.colours = 2; }},
        DamageCase{"NoColours", [](GameRecord& r) { r.colours = 0; }}),
    CaseName());

}  // namespace
