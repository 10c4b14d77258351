// The soundness test of a game record, which refuses values the rules cannot index with.
#include "game/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

using RecordCheckTest = RulesTest;

TEST_F(RecordCheckTest, AcceptsAZeroRecordANewGameAndAGameInMotion) {
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
  GameNew();
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
  for (int i = 0; i < kBoardCells; ++i) gGameRecord.board[i] = 0;
  BoardAt(0, 0) = 1;
  TapCell(0, 0);
  TapCell(5, 5);
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
}

struct DamageCase {
  const char* name;
  void (*damage)(GameRecord&);
};

class RecordDamageTest : public RulesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(RecordDamageTest, RefusesTheRecord) {
  GameNew();
  for (int i = 0; i < kBoardCells; ++i) gGameRecord.board[i] = 0;
  BoardAt(0, 0) = 1;
  TapCell(0, 0);
  TapCell(5, 5);
  GameRecord damaged = gGameRecord;
  GetParam().damage(damaged);
  EXPECT_FALSE(GameRecordIsSound(damaged));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, RecordDamageTest,
    ::testing::Values(
        DamageCase{"BoardByte", [](GameRecord& r) { r.board[3] = 9; }},
        DamageCase{"CellState", [](GameRecord& r) { r.cellState[3] = 11; }},
        DamageCase{"Phase", [](GameRecord& r) { r.phase = 3; }},
        DamageCase{"GameType", [](GameRecord& r) { r.gameType = 3; }},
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
        DamageCase{"DirtyRegion", [](GameRecord& r) { r.dirtyMaxY = 8; }}),
    CaseName());

}  // namespace
