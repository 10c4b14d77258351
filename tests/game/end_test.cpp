// The end of a game and the rank its final score earns.
#include "framework/kl_app.h"
#include "game/app/game_states.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

using EndTest = RulesTest;

// Checks when GameCheckEnd ends a game and which rank GameRankForScore gives a score. The end
// tests start play, overwrite the board with FillBoard, which leaves an atom from 1 to 4 in every
// cell, and call GameCheckEnd by hand. The outcome is read from the global record, the log of the
// recorded calls and the state that was asked for.
void FillBoard() {
  for (int i = 0; i < kBoardCells; ++i) {
    gGameRecord.board[i] = static_cast<int8_t>(i % 4 + 1);
    gGameRecord.cellState[i] = kCellClean;
  }
}

TEST_F(EndTest, AFullBoardEndsTheGameAndEveryAtomPops) {
  StartPlay(GameTypeEasy);
  FillBoard();
  // A negative cell counts as filled, and the end makes it positive again: -3 becomes 3.
  gGameRecord.board[5] = -3;
  gGameRecord.score = 4321;
  GameCheckEnd();
  for (int i = 0; i < kBoardCells; ++i) {
    EXPECT_GT(gGameRecord.board[i], 0);
    EXPECT_EQ(gGameRecord.cellState[i], kCellPopping);
  }
  EXPECT_EQ(gGameRecord.board[5], 3);
  EXPECT_EQ(gGameRecord.finalScore, 4321);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundGameOver, 88}}));
  EXPECT_EQ(gHookLog.musicStates, (std::vector<uint32_t>{StateGameOver}));
  EXPECT_EQ(KLPollStateChange(), StateGameOver);
}

TEST_F(EndTest, TheEndWaitsForTheEndDelay) {
  StartPlay(GameTypeEasy);
  FillBoard();
  // The call that finds 2 only counts down to 1; the call that finds 1 ends the game.
  gGameRecord.endDelay = 2;
  GameCheckEnd();
  EXPECT_EQ(gGameRecord.endDelay, 1);
  EXPECT_TRUE(gHookLog.sounds.empty());
  GameCheckEnd();
  EXPECT_EQ(gHookLog.sounds.size(), 1u);
}

TEST_F(EndTest, AGameGoesOnWhileTheBoardHasRoomAndTimeIsLeft) {
  StartPlay(GameTypeTimed);
  FillBoard();
  gGameRecord.board[70] = 0;
  GameCheckEnd();
  EXPECT_TRUE(gHookLog.sounds.empty());
  EXPECT_EQ(gGameRecord.endDelay, 0);
  EXPECT_EQ(KLPollStateChange(), 0u);

  // Cell 70 is still empty, so time alone ends the game here.
  gGameRecord.timeUp = 1;  // the clock ran out
  GameCheckEnd();
  EXPECT_EQ(gHookLog.sounds.size(), 1u);
  EXPECT_EQ(KLPollStateChange(), StateGameOver);
}

struct RankCase {
  int32_t score;
  int rank;
};

class RankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTest, IsTheFirstThresholdNotExceeded) { EXPECT_EQ(GameRankForScore(GetParam().score), GetParam().rank); }

// A threshold belongs to the rank below it: 1000 is still rank 1 and 1001 is rank 2. Scores of
// zero or less give 0, and from 85000 up to 999999 the rank stays 22.
INSTANTIATE_TEST_SUITE_P(Scores, RankTest,
                         ::testing::Values(RankCase{-5, 0}, RankCase{0, 0}, RankCase{1, 1}, RankCase{1000, 1},
                                           RankCase{1001, 2}, RankCase{8000, 8}, RankCase{8001, 9}, RankCase{10000, 9},
                                           RankCase{12000, 10}, RankCase{15000, 11}, RankCase{50001, 19},
                                           RankCase{80000, 21}, RankCase{85000, 22}, RankCase{90000, 22},
                                           RankCase{999999, 22}));

}  // namespace
