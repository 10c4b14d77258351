// The time trial's clock: time left, the tick sound, the end of the time and the bonus.
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"
#include "tests/game/rules_fixture.h"

namespace {

using ClockTest = RulesTest;

// Tests the countdown of the time trial, which is kept in hundredths of a second. The time left is
// never counted down step by step: it is worked out from a reference pair, the time left at some
// moment and that moment itself. Tests therefore let time pass by moving the reference back, and
// anything that sets the time left has to renew the reference as well.
TEST_F(ClockTest, TheTimeLeftCountsFromTheReference) {
  gGameRecord.timeLeft = 9000;
  GameClockRestart();
  EXPECT_EQ(gPlayState.clockRefLeft, 9000);
  EXPECT_EQ(gPlayState.clockRefTime, GameNowHundredths());
  gPlayState.clockRefTime -= 250;  // the reference was taken 2.5 seconds ago
  GameClockUpdate();
  EXPECT_EQ(gGameRecord.timeLeft, 8750);
}

TEST_F(ClockTest, TheTickSoundsOncePerSecondUnderFiveSeconds) {
  gGameRecord.timeLeft = 600;
  GameClockRestart();
  gClockTickSecond = GameNowSeconds() + 1;  // the last tick sounded in another second
  EXPECT_FALSE(GameClockTick());
  EXPECT_FALSE(SoundPlayed(SoundTimerTick));
  EXPECT_TRUE(gPlayState.hudDirty);

  // The reference is changed and not the time left, since the tick works the time left out anew.
  // 499 is the first value below five seconds.
  gPlayState.clockRefLeft = 499;
  EXPECT_FALSE(GameClockTick());
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundTimerTick, 88}}));
  EXPECT_EQ(gClockTickSecond, GameNowSeconds());
  EXPECT_FALSE(GameClockTick());  // the same second: no second sound
  EXPECT_EQ(gHookLog.sounds.size(), 1u);
  gClockTickSecond = GameNowSeconds() + 1;
  GameClockTick();
  EXPECT_EQ(gHookLog.sounds.size(), 2u);
}

TEST_F(ClockTest, TheTimeIsUpAtZero) {
  gGameRecord.timeLeft = 1;
  GameClockRestart();
  gPlayState.columnDirty[0] = 1;
  EXPECT_FALSE(GameClockTick());
  // A tick clears the column marks even when the game goes on.
  EXPECT_EQ(gPlayState.columnDirty[0], 0u);
  // One hundredth was left and one has now passed, which gives exactly 0, and that already ends
  // the time.
  gPlayState.clockRefTime -= 1;
  EXPECT_TRUE(GameClockTick());
  EXPECT_EQ(gGameRecord.timeLeft, 0);
  gPlayState.clockRefTime -= 5;
  EXPECT_TRUE(GameClockTick());
  // The time left is not held at zero: another 5 hundredths make it -5.
  EXPECT_EQ(gGameRecord.timeLeft, -5);
}

struct BonusCase {
  int32_t score;
  int32_t timeLeft;
  int32_t after;
};

class TimeBonusTest : public RulesTest, public ::testing::WithParamInterface<BonusCase> {};

// The bonus is 225 up to a score of 5000, 200 at 5001, 195 at 6024 and 25 from 40840 on. The
// result is raised to 200 if it is lower: -100 + 225 = 125 becomes 200. The reference must take
// the new value too, or the next update would drop the bonus.
TEST_P(TimeBonusTest, AddsLessTheHigherTheScore) {
  gGameRecord.score = GetParam().score;
  gGameRecord.timeLeft = GetParam().timeLeft;
  GameTimeBonus();
  EXPECT_EQ(gGameRecord.timeLeft, GetParam().after);
  EXPECT_EQ(gPlayState.clockRefLeft, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Scores, TimeBonusTest,
                         ::testing::Values(BonusCase{0, 50, 275}, BonusCase{5000, 1000, 1225},
                                           BonusCase{5001, 1000, 1200}, BonusCase{6024, 1000, 1195},
                                           BonusCase{40840, 1000, 1025}, BonusCase{100000, 1000, 1025},
                                           BonusCase{0, -100, 200}, BonusCase{40840, 150, 200},
                                           BonusCase{40840, 175, 200}));

TEST_F(ClockTest, AMoleculeInATimeTrialEarnsTheBonusAtTheScoreBeforeIt) {
  StartPlay(GameTypeTimed);
  gGameRecord.score = 5000;
  gGameRecord.timeLeft = 50;
  LoadBoard({"11.......", "1........", ".........", ".........", ".........", ".........", ".........", "........2"});
  BoardAt(1, 1) = 1;
  GameCheckMolecules(1, 1, 1);
  EXPECT_EQ(gGameRecord.score, 5040);
  // The bonus for 5000 gives 50 + 225 = 275. Had the 40 points been added first, the bonus would
  // have been at most 200 and the result 250 or less.
  EXPECT_EQ(gGameRecord.timeLeft, 275);
}

}  // namespace
