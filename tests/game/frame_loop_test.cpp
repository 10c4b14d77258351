// The game's states through the real frame callback: start-up, the idle turns of title and
// high scores, pausing and resuming, the time trial's clock, the end of a game, and sound off.
#include <gtest/gtest.h>

#include "audio/mixer.h"
#include "audio/sound.h"
#include "audio/sound_device.h"
#include "audio/sound_state.h"
#include "framework/kl_app.h"
#include "game/app/frame_rate.h"
#include "game/app/game_flow.h"
#include "game/app/game_states.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "platform/plat_alert.h"
#include "tests/game/screen_fixture.h"

namespace velbrin::test {
namespace {

// Runs the game through whole frames and checks the state, the music position, the frame interval
// and the clock that result. SetUp spends the one frame that takes the start-up state to the
// title, so each test begins there. State changes are asked for by calls such as GameTogglePause
// and take effect in the next frame, which is why a Frames call stands between a request and its
// check. Frames counts frames, while Run lets an amount of time pass. Record, options and cursor
// are globals that the tests also write directly to reach a situation quickly.
class FrameLoopTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    Frames(1);  // the start-up state gives way to the title
  }
  // A new game of the type from the title, its first frame drawn.
  static void StartGame(uint32_t type) {
    gGameOptions.gameType = static_cast<GameType>(type);
    GameStartOrResume();
    Frames(2);
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_EQ(KLGetState(), StatePlaying);
  }
  // An empty board but for one atom at (0, 0), the cursor on it: nothing grows for a while.
  static void ClearBoardButOne() {
    for (int i = 0; i < kBoardCells; ++i) {
      gGameRecord.board[i] = 0;
      gGameRecord.cellState[i] = kCellDirty;
    }
    BoardAt(0, 0) = 1;
    gGameCursor = {0, 0};
  }
  // Counts the effect channels that have a sound position set. Without a mixer device the answer
  // is 0 as well, so a zero means silence only where a sound has been counted before.
  static int ActiveEffectChannels() {
    MixerDevice* device = KLGetMixerDevice();
    if (!device) return 0;
    int active = 0;
    for (int i = 0; i < device->EffectChannelCount(); ++i) {
      active += device->GetMixer().channels[i].position != nullptr;
    }
    return active;
  }
};

TEST_F(FrameLoopTest, StartsOnTheTitleWithItsMusicPosition) {
  EXPECT_EQ(KLGetState(), StateTitle);
  EXPECT_EQ(gGameOptions.musicPosition, 32);
  EXPECT_EQ(gKLRunState.frameInterval, 1);
}

TEST_F(FrameLoopTest, TitleAndHighScoresTakeTurnsAfter21Seconds) {
  Run(20000);
  EXPECT_EQ(KLGetState(), StateTitle);
  // 20000 and 1100 make 21100, just past the 21 seconds. The way back is given 21500 in all, with
  // the table running at a frame interval of 20 instead of 1.
  Run(1100);
  EXPECT_EQ(KLGetState(), StateHighScores);
  EXPECT_EQ(gGameOptions.musicPosition, 41);
  EXPECT_EQ(gKLRunState.frameInterval, 20);
  Run(20000);
  EXPECT_EQ(KLGetState(), StateHighScores);
  Run(1500);
  EXPECT_EQ(KLGetState(), StateTitle);
  EXPECT_EQ(gGameOptions.musicPosition, 32);
}

TEST_F(FrameLoopTest, PausingKeepsThePlayMusicAndStopsTheTimeTrialsClock) {
  StartGame(GameTypeTimed);
  EXPECT_EQ(gGameOptions.musicPosition, 45);
  Run(1000);
  const int32_t running = gGameRecord.timeLeft;
  EXPECT_LT(running, kTimeTrialStart);
  GameTogglePause();
  Frames(1);
  ASSERT_EQ(KLGetState(), StatePaused);
  EXPECT_EQ(gGameOptions.musicPosition, 45);
  // Read only after the frame that entered the pause, because the clock may still run between the
  // request and that frame.
  const int32_t paused = gGameRecord.timeLeft;
  Run(5000);
  EXPECT_EQ(gGameRecord.timeLeft, paused);
  GameResumeOrBomb();
  Frames(1);
  ASSERT_EQ(KLGetState(), StatePlaying);
  Run(1000);
  EXPECT_LT(gGameRecord.timeLeft, paused);
  // The last Run(1000) may take less than 1100 off. Had the 5000 of the pause been counted too,
  // the loss would be around 6000.
  EXPECT_GT(gGameRecord.timeLeft, paused - 1100);  // the pause was not counted
}

TEST_F(FrameLoopTest, TimeTrialsClockStandsStillWhileAnAtomTravels) {
  StartGame(GameTypeTimed);
  ClearBoardButOne();
  gGameOptions.moveSpeed = 0;                      // the slowest travel
  GameBoardTap(KLPenKind::Down, 18, 31);           // the atom at (0, 0)
  // The first tap selects the atom and this one sends it off, so their order matters. 8 * 16 + 18
  // is 146, eight cells of 16 pixels to the right of the first tap.
  GameBoardTap(KLPenKind::Down, 8 * 16 + 18, 31);  // to (8, 0)
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  Frames(1);
  const int32_t atStart = gGameRecord.timeLeft;
  int frames = 0;
  // The limit of 1000 frames ends the loop if the atom never arrives. The clock is compared before
  // each frame, so the frame of arrival, after which it may run again, is not held against it.
  while (gGameRecord.phase == PhaseMoving && frames < 1000) {
    EXPECT_EQ(gGameRecord.timeLeft, atStart);
    Frames(1);
    ++frames;
  }
  // Without this the test would pass even if the loop had hardly run and the clock had hardly been
  // compared.
  EXPECT_GT(frames, 10);
  EXPECT_EQ(BoardAt(8, 0), 1);
}

TEST_F(FrameLoopTest, GameOverShows25FramesWithTheClockStillThenTheTable) {
  StartGame(GameTypeTimed);
  gGameRecord.timeLeft = 30;
  GameClockRestart();
  // With 30 left the time runs out well within 200 frames; the loop stops at the first frame that
  // shows the end.
  for (int i = 0; i < 200 && KLGetState() != StateGameOver; ++i) Frames(1);
  ASSERT_EQ(KLGetState(), StateGameOver);
  EXPECT_EQ(gGameOptions.musicPosition, 66);
  EXPECT_EQ(gKLRunState.frameInterval, 20);
  const int32_t timeLeft = gGameRecord.timeLeft;
  // After 24 frames the end must still be showing; the single frame further down is the 25th and
  // moves on.
  Frames(24);
  EXPECT_EQ(KLGetState(), StateGameOver);
  EXPECT_EQ(gGameRecord.timeLeft, timeLeft);
  for (int8_t v : gGameRecord.board) ASSERT_EQ(v, 0);  // every atom has popped
  Frames(1);
  EXPECT_EQ(KLGetState(), StateEnterHighScore);
  Frames(1);
  EXPECT_EQ(KLGetState(), StateHighScores);
  EXPECT_EQ(gGameOptions.musicPosition, 41);
}

TEST_F(FrameLoopTest, WithEffectsOffNothingSoundsButTheMusicPositionFollows) {
  // Shows that ActiveEffectChannels does see a sound, which gives the zeros below their meaning.
  GamePlaySound(SoundSelect, 40);
  EXPECT_GT(ActiveEffectChannels(), 0);  // with effects on a sound does start
  KLSetSoundMode(kKLSoundModeOff);
  // Gives the sound started above time to run out, so that a channel found active later could only
  // come from the calls made with sounds off.
  Run(2000);
  ASSERT_EQ(ActiveEffectChannels(), 0);
  StartGame(GameTypeEasy);
  EXPECT_EQ(gGameOptions.musicPosition, 12);
  GamePlaySound(SoundSelect, 40);
  GamePlaySound(SoundAmbient, 100);
  Frames(10);
  EXPECT_EQ(ActiveEffectChannels(), 0);
  GameTogglePause();
  Frames(1);
  EXPECT_EQ(gGameOptions.musicPosition, 12);
}

TEST_F(FrameLoopTest, SavedGameInPlayComesBackPausedWithThePlayMusic) {
  StartGame(GameTypeHard);
  Run(500);
  const int32_t score = gGameRecord.score;
  // Copies are needed because gGameRecord is a global: compared with itself after the restart it
  // would prove nothing.
  const std::vector<int8_t> board(std::begin(gGameRecord.board), std::end(gGameRecord.board));
  Restart();
  EXPECT_EQ(gGameOptions.musicPosition, 12);
  Frames(1);
  EXPECT_EQ(KLGetState(), StatePaused);
  EXPECT_EQ(gGameRecord.score, score);
  EXPECT_EQ(std::vector<int8_t>(std::begin(gGameRecord.board), std::end(gGameRecord.board)), board);
  GameResumeOrBomb();
  Frames(1);
  EXPECT_EQ(KLGetState(), StatePlaying);
}

TEST_F(FrameLoopTest, ProgramStoppedAtTheEndOfAGameStartsAgainOnTheTitle) {
  // 21100 is enough for the title's idle turn, so the program is stopped on the high scores
  // without a game having been played.
  Run(21100);
  ASSERT_EQ(KLGetState(), StateHighScores);
  Restart();
  Frames(1);
  EXPECT_EQ(KLGetState(), StateTitle);
}

TEST_F(FrameLoopTest, AbandonAsksAndOnlyYesDropsTheScore) {
  StartGame(GameTypeEasy);
  gGameRecord.score = 300;
  int asked = 0;
  int answer = IDNO;
  // The answer is captured by reference, so changing the local between the two questions changes
  // the reply. The answerer refers to locals of this test and has to be removed before they go.
  plat::SetAlertAnswerer([&](uint16_t id, std::u16string_view, uint32_t) {
    EXPECT_EQ(id, 1000);
    ++asked;
    return answer;
  });
  EXPECT_FALSE(GameConfirmAbandon());
  EXPECT_EQ(gGameRecord.score, 300);
  answer = IDYES;
  EXPECT_TRUE(GameConfirmAbandon());
  EXPECT_EQ(gGameRecord.score, 0);
  EXPECT_EQ(asked, 2);
  plat::SetAlertAnswerer(nullptr);
}

TEST_F(FrameLoopTest, NewOnTheEndOfAGameGoesOnToTheTable) {
  StartGame(GameTypeEasy);
  // A board without an empty cell ends the game, here within ten frames.
  for (int8_t& v : gGameRecord.board) v = 1;
  for (int i = 0; i < 10 && KLGetState() != StateGameOver; ++i) Frames(1);
  ASSERT_EQ(KLGetState(), StateGameOver);
  GameStartOrResume();
  Frames(1);
  EXPECT_EQ(KLGetState(), StateEnterHighScore);
  Frames(1);
  EXPECT_EQ(KLGetState(), StateHighScores);
}

TEST_F(FrameLoopTest, FrameRatesFollowTheStates) {
  struct Case {
    uint32_t state;
    int16_t interval;
    uint16_t parameter;
  };
  // The frame parameter does not simply follow the interval: 4 goes with 3 and 20 with 19, but 1
  // goes with 4.
  for (const Case& c : {Case{StateTitle, 1, 4}, Case{StateInstructions, 4, 3}, Case{StateHighScores, 20, 19},
                        Case{StatePlaying, 1, 4}, Case{StatePaused, 20, 19}, Case{StateGameOver, 20, 19}}) {
    // Sets the state at once, without a frame, so the rate read below comes from the direct
    // GameSetFrameRate call.
    KLSetState(c.state);
    GameSetFrameRate();
    EXPECT_EQ(gKLRunState.frameInterval, c.interval) << c.state;
    EXPECT_EQ(gKLRunState.frameParameter, c.parameter) << c.state;
  }
}

}  // namespace
}  // namespace velbrin::test
