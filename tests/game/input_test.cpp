// Keys, keypad characters and the pointer in each state: the title's choice of game type, its
// buttons, leaving the other screens, play on the board, resuming a paused game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/app/game_store.h"
#include "game/app/title_buttons.h"
#include "game/rules/game_rules.h"
#include "persistence/highscore_table.h"
#include "tests/game/input_fixture.h"

namespace velbrin::test {
namespace {

// Sends keys, characters and pointer messages to the game's window and checks the state, the
// selected type and the board that follow. A change of state is carried out by the next frame, so
// tests send the input and then read StateAfterFrame; the highlighted type, the cursor, the phase
// and an undone move can be read at once. The title's cases come from tables of TitleStep and
// TitleClick, with one test run per row. Tests that play a move first clear the fresh board and
// place a single atom, so that its path is free and the result is known.
struct TitleStep {
  const char* name;
  uint32_t from;
  bool useCharacter;  // '2' / '8' instead of the controller
  uint32_t key;       // VK_UP or VK_DOWN
  uint32_t to;
};

// InputTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class TitleChoice : public InputTest, public ::testing::WithParamInterface<TitleStep> {};

TEST_P(TitleChoice, MovesTheHighlightWithinTheThreeTypes) {
  const TitleStep& s = GetParam();
  gGameOptions.gameType = static_cast<GameType>(s.from);
  // The keypad is laid out as on a telephone, with 2 above and 8 below.
  if (s.useCharacter)
    Char(s.key == VK_UP ? u'2' : u'8');
  else
    Key(s.key);
  // Read before any frame has run: the highlight moves while the message is handled.
  EXPECT_EQ(gGameOptions.gameType, s.to);
  EXPECT_EQ(StateAfterFrame(), StateTitle);
}

// The highlight does not wrap, so up on the first type and down on the last change nothing. The
// row names become part of the test names and must be unique, using letters and digits only.
INSTANTIATE_TEST_SUITE_P(Steps, TitleChoice,
                         ::testing::Values(TitleStep{"UpOnEasyStays", GameTypeEasy, false, VK_UP, GameTypeEasy},
                                           TitleStep{"UpOnHard", GameTypeHard, false, VK_UP, GameTypeEasy},
                                           TitleStep{"UpOnTimed", GameTypeTimed, false, VK_UP, GameTypeHard},
                                           TitleStep{"DownOnEasy", GameTypeEasy, false, VK_DOWN, GameTypeHard},
                                           TitleStep{"DownOnHard", GameTypeHard, false, VK_DOWN, GameTypeTimed},
                                           TitleStep{"DownOnTimedStays", GameTypeTimed, false, VK_DOWN, GameTypeTimed},
                                           TitleStep{"TwoOnEasyStays", GameTypeEasy, true, VK_UP, GameTypeEasy},
                                           TitleStep{"EightOnHard", GameTypeHard, true, VK_DOWN, GameTypeTimed}),
                         [](const ::testing::TestParamInfo<TitleStep>& c) { return std::string(c.param.name); });

TEST_F(InputTest, CentrePressAndFiveStartTheHighlightedType) {
  for (uint32_t type : {GameTypeEasy, GameTypeHard, GameTypeTimed}) {
    for (bool character : {false, true}) {
      // The pass before ended in play, so both the current and the requested state are put back to
      // the title.
      KLSetState(StateTitle);
      KLRequestState(StateTitle);
      gGameOptions.gameType = static_cast<GameType>(type);
      if (character)
        Char(u'5');
      else
        Key(VK_RETURN);
      ASSERT_EQ(StateAfterFrame(), StatePlaying) << type;
      EXPECT_EQ(gGameRecord.gameType, type);
      EXPECT_EQ(gGameOptions.gameType, type);
    }
  }
}

// A click on a button of the title picture starts that game; the picture's other places
// do nothing but the Instructions spot.
struct TitleClick {
  const char* name;
  int x, y;
  uint32_t state;     // the state it leads to
  uint32_t gameType;  // the type then selected
};

class TitleClicks : public InputTest, public ::testing::WithParamInterface<TitleClick> {};

TEST_P(TitleClicks, LeadWhereTheButtonSays) {
  const TitleClick& c = GetParam();
  // Hard is selected beforehand, so a place that selects nothing can be told by Hard still being
  // there afterwards.
  gGameOptions.gameType = GameTypeHard;
  Send(WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(c.x, c.y));
  Send(WM_LBUTTONUP, 0, plat::MakeLong(c.x, c.y));
  EXPECT_EQ(StateAfterFrame(), c.state);
  EXPECT_EQ(gGameOptions.gameType, c.gameType);
  // The record takes its type when a game starts; for the other places only the option is
  // compared.
  if (c.state == StatePlaying) {
    EXPECT_EQ(gGameRecord.gameType, c.gameType);
  }
}

// The Easy button already answers at (4, 101), while (3, 119) belongs to no button and leaves the
// title as it was.
INSTANTIATE_TEST_SUITE_P(Places, TitleClicks,
                         ::testing::Values(TitleClick{"EasyButton", 40, 110, StatePlaying, GameTypeEasy},
                                           TitleClick{"EasyButtonCorner", 4, 101, StatePlaying, GameTypeEasy},
                                           TitleClick{"HardButton", 40, 128, StatePlaying, GameTypeHard},
                                           TitleClick{"TimeTrialButton", 81, 155, StatePlaying, GameTypeTimed},
                                           TitleClick{"BetweenTheButtons", 3, 119, StateTitle, GameTypeHard},
                                           TitleClick{"TheLogo", 88, 40, StateTitle, GameTypeHard},
                                           TitleClick{"InstructionsSpot", 120, 124, StateInstructions, GameTypeHard}),
                         [](const ::testing::TestParamInfo<TitleClick>& c) { return std::string(c.param.name); });

// The window shows the title while the start-up state waits for its first frame: the first
// key, character or click the player gives it is the title's, not lost.
class StartupInputTest : public GameScreenTest {
 protected:
  // Repeated from InputTest, which cannot serve as the base here because its SetUp already runs
  // the first frame.
  static void Send(uint32_t message, uint32_t wParam = 0, int32_t lParam = 0) {
    plat::SendMessage(gKLContext.mainWindow, message, wParam, lParam);
  }
};

TEST_F(StartupInputTest, TheFirstInputBeforeTheFirstFrameReachesTheTitle) {
  // The button's place is asked for, not written out, and the press goes 5 pixels inside its
  // corner.
  const TitleButton hard = GameTitleButtonOf(GameTypeHard);
  const struct {
    uint32_t message, wParam;
    int32_t lParam;
    uint32_t gameType;
  } firsts[] = {{WM_KEYDOWN, VK_RETURN, 0, GameTypeEasy},
                {WM_CHAR, u'5', 0, GameTypeEasy},
                {WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(hard.press.x + 5, hard.press.y + 5), GameTypeHard}};
  for (const auto& first : firsts) {
    SCOPED_TRACE(first.message);
    // Start-up happens once per start, so each kind of input needs a start of its own.
    Restart();
    ASSERT_EQ(KLGetState(), StateStartup);
    Send(first.message, first.wParam, first.lParam);
    // Two frames, as the start-up state has to give way to the title besides the game being
    // started.
    Frames(2);
    EXPECT_EQ(KLGetState(), StatePlaying);
    EXPECT_EQ(gGameRecord.gameType, first.gameType);
    KLSetState(StateTitle);  // stored so, the next start begins at the title again
  }
}

TEST_F(InputTest, AnyKeyCharacterOrPressLeavesInstructionsAndHighScoresForTheTitle) {
  for (uint32_t screen : {StateInstructions, StateHighScores}) {
    for (int way = 0; way < 3; ++way) {
      // Each way leaves the screen, so it is asked for again before the next one.
      KLRequestState(screen);
      ASSERT_EQ(StateAfterFrame(), screen);
      if (way == 0) Key(VK_LEFT);
      if (way == 1) Char(u'7');
      if (way == 2) Send(WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(5, 5));
      EXPECT_EQ(StateAfterFrame(), StateTitle) << screen << " way " << way;
      EXPECT_EQ(gGameOptions.musicPosition, 32);
    }
  }
}

TEST_F(InputTest, KeysAndKeypadPlayAMove) {
  StartGame(GameTypeEasy);
  ClearBoard();
  BoardAt(1, 1) = 2;
  // From (0, 0) right and down lead to (1, 1), where the atom lies. The two sixes then go to
  // column 3 and the 2 goes up to row 0.
  Key(VK_RIGHT);
  Key(VK_DOWN);
  Key(VK_RETURN);  // the atom under the cursor
  ASSERT_EQ(gGameRecord.phase, PhaseSelected);
  Char(u'6');
  Char(u'6');
  Char(u'2');  // the path preview follows the cursor to (3, 0)
  EXPECT_EQ(gGameRecord.destX, 3);
  EXPECT_EQ(gGameRecord.destY, 0);
  Char(u'5');
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  // While the atom travels keys do nothing.
  Key(VK_LEFT);
  Char(u'4');
  // Still column 3: neither the left key nor the 4 has moved the cursor.
  EXPECT_EQ(gGameCursor.column, 3);
  // The limit keeps a move that never ends from hanging the test; the board checks would then
  // fail.
  for (int i = 0; i < 100 && gGameRecord.phase == PhaseMoving; ++i) Frames(1);
  EXPECT_EQ(BoardAt(3, 0), 2);
  EXPECT_EQ(BoardAt(1, 1), 0);
}

TEST_F(InputTest, OneWithoutBombsDoesNothingAndWithBombsUsesThem) {
  StartGame(GameTypeEasy);
  Frames(1);
  gGameRecord.bombs = 0;
  // The whole record is kept and compared byte by byte, so a change to a field other than the
  // bombs is noticed too.
  const GameRecord before = gGameRecord;
  Char(u'1');
  EXPECT_EQ(std::memcmp(&before, &gGameRecord, sizeof before), 0);
  gGameRecord.bombs = 5;
  Char(u'1');
  // One press uses up all five bombs, not just one.
  EXPECT_EQ(gGameRecord.bombs, 0);
  EXPECT_GT(CountExploding(), 0);
}

TEST_F(InputTest, PointerPlaysAMoveByDragging) {
  StartGame(GameTypeHard);
  ClearBoard();
  BoardAt(0, 7) = 4;
  // Gives a point inside the cell, which is 16 pixels wide and high: (4, 7) becomes (84, 145).
  auto at = [](int column, int row) { return plat::MakeLong(column * 16 + 20, row * 16 + 33); };
  Send(WM_LBUTTONDOWN, MK_LBUTTON, at(0, 7));
  // Moving with the button held turns the press into a drag; the release over the last cell then
  // starts the travel.
  Send(WM_MOUSEMOVE, MK_LBUTTON, at(4, 7));
  EXPECT_EQ(gGameRecord.phase, PhaseDragging);
  Send(WM_MOUSEMOVE, MK_LBUTTON, at(8, 7));
  Send(WM_LBUTTONUP, 0, at(8, 7));
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  for (int i = 0; i < 100 && gGameRecord.phase == PhaseMoving; ++i) Frames(1);
  EXPECT_EQ(BoardAt(8, 7), 4);
}

TEST_F(InputTest, PausedGameResumesOnAnyKeyCharacterOrPressButNotOnCtrlAlone) {
  StartGame(GameTypeEasy);
  for (int way = 0; way < 3; ++way) {
    // Each pass ends in play, so this always pauses and never resumes.
    GameTogglePause();
    ASSERT_EQ(StateAfterFrame(), StatePaused);
    // Pressing Ctrl with a letter delivers Ctrl's own key message first. If that resumed the game,
    // the pause would be over before the letter arrived.
    Key(VK_CONTROL);
    ASSERT_EQ(StateAfterFrame(), StatePaused);
    if (way == 0) Key(VK_DOWN);
    if (way == 1) Char(u'x');
    if (way == 2) Send(WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(100, 100));
    EXPECT_EQ(StateAfterFrame(), StatePlaying) << "way " << way;
  }
}

TEST_F(InputTest, PressOnTheEndOfAGameGoesOnToTheTable) {
  StartGame(GameTypeEasy);
  // The state is asked for directly, so the end screen is reached without filling the board or
  // waiting.
  KLRequestState(StateGameOver);
  ASSERT_EQ(StateAfterFrame(), StateGameOver);
  Key(VK_RETURN);  // keys do nothing there
  EXPECT_EQ(StateAfterFrame(), StateGameOver);
  // The pointer goes on at once, without waiting for the end screen to run its course.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, plat::MakeLong(50, 50));
  EXPECT_EQ(StateAfterFrame(), StateEnterHighScore);
}

TEST_F(InputTest, LetterCommandsDuringAGame) {
  StartGame(GameTypeEasy);
  Frames(1);
  // 'u' takes back the last move while playing.
  ClearBoard();
  BoardAt(0, 0) = 3;
  TapAt(0, 0);
  TapAt(5, 0);
  for (int i = 0; i < 100 && gGameRecord.phase == PhaseMoving; ++i) Frames(1);
  ASSERT_EQ(BoardAt(5, 0), 3);
  // Takes effect while the character is handled: the atom is back before another frame has run.
  Char(u'u');
  EXPECT_EQ(BoardAt(0, 0), 3);
  EXPECT_EQ(BoardAt(5, 0), 0);
  // 'a' asks first; No keeps the game (the question has paused it).
  gGameRecord.score = 500;
  answer_ = IDNO;
  Char(u'a');
  // Exactly one question has been asked so far, so taking back the move did not ask.
  EXPECT_EQ(alerts_, std::vector<uint16_t>{1000});
  EXPECT_EQ(gGameRecord.score, 500);
  EXPECT_EQ(StateAfterFrame(), StatePaused);
  // 'e' answered Yes abandons: the high scores follow and the score is not offered.
  answer_ = IDYES;
  // The game is still paused from the first question. Other characters would resume it there, but
  // this one is taken as a command.
  Char(u'e');
  EXPECT_EQ(StateAfterFrame(), StateHighScores);
  EXPECT_EQ(gGameRecord.score, 0);
}

}  // namespace
}  // namespace velbrin::test
