// The soft-key menus' commands, their questions and notices, the desktop's shortcuts onto
// them, and what losing the foreground does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio/music.h"
#include "audio/sound.h"
#include "framework/kl_window.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_store.h"
#include "game/rules/game_rules.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_accel.h"
#include "platform/plat_dialog.h"
#include "platform/plat_probes.h"
#include "platform/plat_resources.h"
#include "tests/game/input_fixture.h"

namespace velbrin::test {
namespace {

// Runs the menu commands against the whole application, with its window, states, store and
// dialogs. A test brings the game into a state, sends a command, a key or a window message, and
// lets a frame run, because a requested state only takes effect with the next frame. Questions and
// notices are answered from answer_ and their numbers collected in alerts_, so a test sets the
// answer before the command. The helpers here compare two game records and read the top line of a
// high score table.
bool SameGame(const GameRecord& a, const GameRecord& b) {
  // The first word is the checksum a store writes; everything after it is the game.
  return std::memcmp(reinterpret_cast<const uint8_t*>(&a) + 4, reinterpret_cast<const uint8_t*>(&b) + 4,
                     sizeof a - 4) == 0;
}

// A missing table gives a text of its own, so a failed expectation shows that there was no table
// and not a wrong name.
std::u16string TopOf(uint32_t type) {
  const KLHighscoreTable* table = GameHighscoreTable(type);
  return table ? std::u16string(KLHighscoreName(KLHighscoreEntries(table)[0])) : u"(none)";
}

// Gives 0 without a table, which differs from the 1000 that heads an untouched table.
uint32_t TopScoreOf(uint32_t type) {
  const KLHighscoreTable* table = GameHighscoreTable(type);
  return table ? KLHighscoreEntries(table)[0].score : 0;
}

class CommandsTest : public InputTest {
 protected:
  // Plays one move of the atom at (0, 0) to (4, 0) on an otherwise empty board.
  void PlayOneMove() {
    // The board is emptied so that the way is free and no molecule can form, and the moved atom is
    // the only one the tests need to look for.
    ClearBoard();
    BoardAt(0, 0) = 2;
    TapAt(0, 0);
    TapAt(4, 0);
    // The limit keeps a move that never ends from hanging the test; the check below then fails.
    // That check only leaves this helper, so the calling test still runs on.
    for (int i = 0; i < 100 && gGameRecord.phase == PhaseMoving; ++i) Frames(1);
    ASSERT_EQ(BoardAt(4, 0), 2);
  }
};

// The menu message alone must drop the pending bomb and request the pause. The state itself
// changes with the first frame after the menu has closed.
TEST_F(CommandsTest, OpeningTheMenuPausesTheGameAndForgetsAPendingBomb) {
  StartGame(GameTypeEasy);
  gPlayState.bombPending = 1;
  Send(WM_INITMENUPOPUP);
  EXPECT_EQ(gPlayState.bombPending, 0);
  EXPECT_EQ(gKLRunState.requestedState, StatePaused);
  Send(WM_EXITMENULOOP);  // frames stand still while the menu is open
  EXPECT_EQ(StateAfterFrame(), StatePaused);
  Send(WM_INITMENUPOPUP);  // a paused game stays paused
  Send(WM_EXITMENULOOP);
  EXPECT_EQ(StateAfterFrame(), StatePaused);
}

TEST_F(CommandsTest, NewDuringAGameAnsweredCancelLeavesItAlone) {
  StartGame(GameTypeEasy);
  PlayOneMove();
  // A copy of the whole record, taken after a move so that the comparison has more to protect than
  // a fresh game.
  const GameRecord before = gGameRecord;
  answer_ = IDCANCEL;
  AppMenuCommand(1800);
  EXPECT_EQ(alerts_, std::vector<uint16_t>{1003});
  Frames(1);
  EXPECT_TRUE(SameGame(before, gGameRecord));
  // The question may leave the game paused or playing. What counts is that it has not been ended.
  const uint32_t state = KLGetState();
  EXPECT_TRUE(state == StatePlaying || state == StatePaused) << state;
}

TEST_F(CommandsTest, NewDuringAGameAnsweredOkStartsAFreshGameWithoutOfferingTheScore) {
  StartGame(GameTypeEasy);
  gGameRecord.score = 5000;
  // The options already name another type than the running game, which shows that the new game
  // takes its type from the options.
  gGameOptions.gameType = GameTypeTimed;
  answer_ = IDOK;
  AppMenuCommand(1800);
  EXPECT_EQ(StateAfterFrame(), StatePlaying);
  EXPECT_EQ(gGameRecord.gameType, GameTypeTimed);
  EXPECT_EQ(gGameRecord.score, 0);
  // The new time is already running, so it is compared with a margin of 100 hundredths, one
  // second.
  EXPECT_GT(gGameRecord.timeLeft, kTimeTrialStart - 100);
  // Gives a score entry the frames it would need to appear. The 5000 points would beat the 1000 at
  // the top of each table, so an untouched table proves that the score was not offered.
  Frames(30);
  for (uint32_t t = 0; t < 3; ++t) EXPECT_EQ(TopScoreOf(t), 1000u) << t;
}

TEST_F(CommandsTest, NewFromTheTitleAndTheHighScoresStartsTheSelectedType) {
  for (uint32_t screen : {StateTitle, StateHighScores, StateInstructions}) {
    KLRequestState(screen);
    ASSERT_EQ(StateAfterFrame(), screen);
    gGameOptions.gameType = GameTypeHard;
    AppMenuCommand(1800);
    EXPECT_EQ(StateAfterFrame(), StatePlaying) << screen;
    EXPECT_EQ(gGameRecord.gameType, GameTypeHard);
    // Both the current and the requested state go back to the title, so the next round does not
    // begin inside a game, where the command would ask first.
    KLSetState(StateTitle);
    KLRequestState(StateTitle);
  }
  EXPECT_TRUE(alerts_.empty());
}

// Commands refused where they make no sense, with the notice that says why, and the same
// commands where they act.
struct Refusal {
  const char* name;
  uint32_t state;
  uint16_t command;
  uint16_t alert;    // 0: none
  uint32_t leadsTo;  // the state after the next frame
};

class Refusals : public CommandsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, ShowTheirNoticeOrAct) {
  const Refusal& r = GetParam();
  // These three states need a game in the record; the others are reached straight from the title.
  if (r.state == StatePlaying || r.state == StatePaused || r.state == StateGameOver) StartGame(GameTypeEasy);
  KLRequestState(r.state);
  ASSERT_EQ(StateAfterFrame(), r.state);
  // Yes matters for the question about abandoning a game. The notices only have to be closed.
  answer_ = IDYES;
  AppMenuCommand(r.command);
  EXPECT_EQ(alerts_, r.alert ? std::vector<uint16_t>{r.alert} : std::vector<uint16_t>{});
  EXPECT_EQ(StateAfterFrame(), r.leadsTo);
}

// A command refused in play also leaves the game paused behind its notice, while a paused or
// finished game stays as it was. Abandoning asks first and, once confirmed, leads to the high
// scores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusals,
    ::testing::Values(Refusal{"AbandonOnTheTitle", StateTitle, 1802, 1004, StateTitle},
                      Refusal{"AbandonOnTheHighScores", StateHighScores, 1802, 1004, StateHighScores},
                      Refusal{"AbandonInPlayAnsweredYes", StatePlaying, 1802, 1000, StateHighScores},
                      Refusal{"HighScoresInPlay", StatePlaying, 1811, 1007, StatePaused},
                      Refusal{"HighScoresWhilePaused", StatePaused, 1811, 1007, StatePaused},
                      Refusal{"HighScoresAtTheEndOfAGame", StateGameOver, 1811, 1007, StateGameOver},
                      Refusal{"HighScoresOnTheTitle", StateTitle, 1811, 0, StateHighScores},
                      Refusal{"InstructionsInPlay", StatePlaying, 1808, 1013, StatePaused},
                      Refusal{"InstructionsWhilePaused", StatePaused, 1808, 1013, StatePaused},
                      Refusal{"InstructionsOnTheTitle", StateTitle, 1808, 0, StateInstructions},
                      Refusal{"InstructionsOnTheHighScores", StateHighScores, 1808, 0, StateInstructions},
                      Refusal{"InstructionsOnTheInstructions", StateInstructions, 1808, 0, StateInstructions}),
    [](const ::testing::TestParamInfo<Refusal>& c) { return std::string(c.param.name); });

// The first half undoes a move in a paused game. The second half plays another move and then tries
// the undo at the end of the game and on the title, where the record still holds that move and
// must stay unchanged.
TEST_F(CommandsTest, UndoMoveActsDuringAGameOnlyAndAlsoWhenPaused) {
  StartGame(GameTypeEasy);
  PlayOneMove();
  GameTogglePause();
  ASSERT_EQ(StateAfterFrame(), StatePaused);
  AppMenuCommand(1815);
  EXPECT_EQ(BoardAt(0, 0), 2);
  EXPECT_EQ(BoardAt(4, 0), 0);

  GameResumeOrBomb();
  // The move needs a running game, so the resume has to be complete before it is played.
  ASSERT_EQ(StateAfterFrame(), StatePlaying);
  PlayOneMove();
  KLRequestState(StateGameOver);
  ASSERT_EQ(StateAfterFrame(), StateGameOver);
  const GameRecord ended = gGameRecord;
  AppMenuCommand(1815);  // the game is over: its last move stays
  EXPECT_TRUE(SameGame(ended, gGameRecord));
  KLSetState(StateTitle);
  KLRequestState(StateTitle);
  AppMenuCommand(1815);
  EXPECT_TRUE(SameGame(ended, gGameRecord));
}

TEST_F(CommandsTest, BombForTheResumeIsRefusedWhileAnAtomTravels) {
  StartGame(GameTypeEasy);
  ClearBoard();
  BoardAt(0, 0) = 2;
  // A second atom away from the path, so that the bomb has more than the moved atom to hit.
  BoardAt(8, 7) = 3;
  gGameRecord.bombs = 5;
  gGameOptions.moveSpeed = 0;
  TapAt(0, 0);
  TapAt(8, 0);
  // The refusal can only be tested while the atom is on its way, so the test stops here if the
  // move has already ended.
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  AppMenuCommand(1855);
  EXPECT_EQ(gPlayState.bombPending, 0);
  EXPECT_EQ(gGameRecord.phase, PhaseMoving);
  for (int i = 0; i < 200 && gGameRecord.phase == PhaseMoving; ++i) Frames(1);
  ASSERT_EQ(BoardAt(8, 0), 2);  // the atom arrived

  // With no atom on its way, the bomb waits for the resume.
  AppMenuCommand(1855);
  // The command only notes the bomb. The five bombs are spent when the return key resumes the
  // game, which also clears the note.
  EXPECT_EQ(gPlayState.bombPending, 1);
  GameTogglePause();
  ASSERT_EQ(StateAfterFrame(), StatePaused);
  Key(VK_RETURN);
  EXPECT_EQ(gGameRecord.bombs, 0);
  EXPECT_EQ(gPlayState.bombPending, 0);
  EXPECT_GT(CountExploding(), 0);
}

TEST_F(CommandsTest, EffectsSwitchSilencesSoundsAtOnceAndLeavesTheMusic) {
  KLSetSoundMode(kKLSoundModeOn);
  const uint16_t musicVolume = KLGetMusicVolume();
  const uint8_t muted = KLGetMusicMute();
  // The volume must be above 0 beforehand, or the silence checked below would prove nothing.
  ASSERT_GT(KLGetSoundEffectVolume(), 0);
  AppMenuCommand(1817);
  EXPECT_EQ(KLGetSoundMode(), kKLSoundModeOff);
  EXPECT_EQ(KLGetSoundEffectVolume(), 0);  // what plays now is silent
  EXPECT_EQ(KLGetMusicVolume(), musicVolume);
  EXPECT_EQ(KLGetMusicMute(), muted);
  AppMenuCommand(1817);
  EXPECT_EQ(KLGetSoundMode(), kKLSoundModeOn);
}

TEST_F(CommandsTest, MusicSwitchMutesAndUnmutesAndLeavesTheEffects) {
  const uint8_t muted = KLGetMusicMute();
  const uint32_t mode = KLGetSoundMode();
  // The mute flag is compared with its earlier value and not with a fixed one, so the test holds
  // whichever way the music starts.
  EXPECT_EQ(AppMenuCommand(1853), 0);
  EXPECT_NE(KLGetMusicMute(), muted);
  EXPECT_EQ(KLGetSoundMode(), mode);
  AppMenuCommand(1853);
  EXPECT_EQ(KLGetMusicMute(), muted);
}

TEST_F(CommandsTest, SoundSettingsOnTheOldestSystemSaySoInstead) {
  plat::SetOsVersion({3, 0, 9000});  // generation 768: no music
  EXPECT_EQ(AppMenuCommand(1854), 0);
  EXPECT_EQ(alerts_, std::vector<uint16_t>{1014});
}

// The desktop's shortcuts reach the phone's commands through the main window's accelerators.
struct Shortcut {
  const char* name;
  bool control;
  uint32_t key;
  uint32_t from;  // the state it is pressed in
  uint32_t to;    // the state after the next frame
};

class Shortcuts : public CommandsTest, public ::testing::WithParamInterface<Shortcut> {};

// The key message is made by hand and given to the accelerator table directly, so the test covers
// the way from key to command without the message loop.
TEST_P(Shortcuts, ActAsTheirCommands) {
  const Shortcut& s = GetParam();
  if (s.from == StatePlaying || s.from == StatePaused) StartGame(GameTypeEasy);
  KLRequestState(s.from);
  ASSERT_EQ(StateAfterFrame(), s.from);
  const plat::AcceleratorTable table = plat::LoadAccelerators(gKLApp.acceleratorId);
  // The message carries only the letter. Whether Ctrl is held is read from the key state, which
  // therefore has to be set before the translation and released after it.
  plat::detail::PostKey(VK_CONTROL, s.control);
  const plat::Message press{gKLContext.mainWindow, WM_KEYDOWN, s.key, 1};
  EXPECT_TRUE(plat::TranslateAccelerator(gKLContext.mainWindow, table, press));
  plat::detail::PostKey(VK_CONTROL, false);
  EXPECT_EQ(StateAfterFrame(), s.to);
}

// P appears twice because one key both pauses and resumes, depending on the state it is pressed
// in.
INSTANTIATE_TEST_SUITE_P(Keys, Shortcuts,
                         ::testing::Values(Shortcut{"CtrlNStartsAGame", true, 'N', StateTitle, StatePlaying},
                                           Shortcut{"PPauses", false, 'P', StatePlaying, StatePaused},
                                           Shortcut{"PResumes", false, 'P', StatePaused, StatePlaying},
                                           Shortcut{"PauseKeyPauses", false, VK_PAUSE, StatePlaying, StatePaused},
                                           Shortcut{"CtrlHShowsTheHighScores", true, 'H', StateTitle, StateHighScores},
                                           Shortcut{"CtrlIShowsTheInstructions", true, 'I', StateTitle,
                                                    StateInstructions}),
                         [](const ::testing::TestParamInfo<Shortcut>& c) { return std::string(c.param.name); });

TEST_F(CommandsTest, ShortcutsForUndoMusicAndEffects) {
  const plat::AcceleratorTable table = plat::LoadAccelerators(gKLApp.acceleratorId);
  // Holds Ctrl for a single key press and tells whether the table took the key.
  auto press = [&table](uint32_t key) {
    plat::detail::PostKey(VK_CONTROL, true);
    const bool taken =
        plat::TranslateAccelerator(gKLContext.mainWindow, table, {gKLContext.mainWindow, WM_KEYDOWN, key, 1});
    plat::detail::PostKey(VK_CONTROL, false);
    return taken;
  };
  const uint8_t muted = KLGetMusicMute();
  EXPECT_TRUE(press('M'));
  EXPECT_NE(KLGetMusicMute(), muted);
  const uint32_t mode = KLGetSoundMode();
  EXPECT_TRUE(press('E'));
  EXPECT_NE(KLGetSoundMode(), mode);
  StartGame(GameTypeEasy);
  PlayOneMove();
  EXPECT_TRUE(press('Z'));
  EXPECT_EQ(BoardAt(0, 0), 2);
  // A plain letter without Ctrl stays a key for the game.
  EXPECT_FALSE(plat::TranslateAccelerator(gKLContext.mainWindow, table, {gKLContext.mainWindow, WM_KEYDOWN, 'Z', 1}));
}

TEST_F(CommandsTest, LosingTheForegroundPausesAndStoresTheGame) {
  StartGame(GameTypeHard);
  PlayOneMove();
  // Copied before the foreground is lost, so the comparison shows that pausing and storing leave
  // the game itself as it was.
  const GameRecord played = gGameRecord;
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(gKLRunState.requestedState, StatePaused);
  // The next start finds it, even though this run never stops.
  GameRecord stored{};
  // The file is read back into a record of its own while the game is still loaded, so nothing in
  // memory can stand in for a store that was not written.
  ASSERT_EQ(KLReadDataFile(kGameRecordCreator, &stored, sizeof stored), 0);
  EXPECT_TRUE(SameGame(played, stored));
  // Back in the foreground, the game shows paused.
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(StateAfterFrame(), StatePaused);
}

TEST_F(CommandsTest, RunEndedWithoutItsStopOpensOnTheTitleNextTime) {
  StartGame(GameTypeHard);
  PlayOneMove();
  Send(WM_ACTIVATE, WA_INACTIVE, 0);  // stored, paused
  // The process ends here without the game's stop: the running mark stays set.
  gKLContext.started = 0;
  KLStopApplication();
  GameResetStore();
  plat::ClearAddedResources();
  platform_.reset();
  // The new platform gets the same directory, so it finds the stored game and the running mark,
  // just as a new process would.
  platform_.emplace(dir_);
  ASSERT_TRUE(platform_->started());
  AddStandInArt();
  // Together with the store's reset above, this drops what the first run left in memory, so that
  // the second start depends on the files alone.
  GameResetRecords();
  AppConfigure(&gKLApp);
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
  // A game was stored, but the mark left by the unfinished run keeps it from being opened.
  EXPECT_EQ(StateAfterFrame(), StateTitle);
}

TEST_F(CommandsTest, LosingTheForegroundWithAStoreThatFailsSaysSoOnce) {
  // A directory where the saved game belongs: the file cannot be written.
  std::filesystem::create_directories(dir_.File("data/ga-DATA.KDF"));
  StartGame(GameTypeEasy);
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  Frames(1);
  Send(WM_ACTIVATE, WA_INACTIVE, 0);
  Send(WM_ACTIVATE, WA_ACTIVE, 0);
  Frames(1);
  // The foreground is lost twice and both stores fail, yet the notice must not come back.
  EXPECT_EQ(std::count(alerts_.begin(), alerts_.end(), 4053), 1);  // "Game Not Saved"
}

TEST_F(CommandsTest, ScoreGoesToTheTableOfTheTypeSelectedWhenTheGameEnds) {
  std::vector<uint16_t> opened;
  plat::SetDialogOpenedHook([&opened](plat::Window dialog, uint16_t id) {
    opened.push_back(id);
    plat::SetDlgItemText(dialog, 101, u"Ada");    // the name box
    // Done is posted and not carried out on the spot, so the name is already in its box when the
    // dialog handles it.
    plat::PostMessage(dialog, WM_COMMAND, 1, 0);  // Done
  });
  StartGame(GameTypeTimed);
  gGameOptions.gameType = GameTypeEasy;  // changed in the options during the game
  gGameRecord.score = 7000;
  gGameRecord.shownScore = 7000;
  gGameRecord.timeLeft = 20;
  // The shortened time has to become the clock's new reference, or the next tick would work the
  // time left out from the old one and the game would go on.
  GameClockRestart();
  // Two tenths of a second are left, so the end comes soon; 300 frames is only the limit for a
  // game that does not end.
  for (int i = 0; i < 300 && KLGetState() != StateHighScores; ++i) Frames(1);
  ASSERT_EQ(KLGetState(), StateHighScores);
  plat::SetDialogOpenedHook(nullptr);
  EXPECT_EQ(opened, std::vector<uint16_t>{6120});
  // The game was a time trial, but the score lands in the easy table because the options named
  // that type when the game ended. The timed table keeps its first entry.
  EXPECT_EQ(TopScoreOf(GameTypeEasy), 7000u);
  EXPECT_EQ(TopOf(GameTypeEasy), u"Ada");
  EXPECT_EQ(TopScoreOf(GameTypeTimed), 1000u);
  EXPECT_EQ(TopOf(GameTypeTimed), u"Pellmark");
  // The table reached the store at once.
  Restart();
  // Read after a restart, so the entry must come from the store and not from memory.
  EXPECT_EQ(TopScoreOf(GameTypeEasy), 7000u);
}

TEST_F(CommandsTest, ResetHighScoresAnsweredNoChangesNothing) {
  // 9999 beats the 1000 at the top, so this name leads the table until a reset really happens.
  KLInsertHighscore(GameHighscoreTable(GameTypeHard), 9999, u"Kept", 0);
  answer_ = IDNO;
  AppMenuCommand(1804);
  EXPECT_EQ(alerts_, std::vector<uint16_t>{1001});
  EXPECT_EQ(TopOf(GameTypeHard), u"Kept");
  answer_ = IDYES;
  AppMenuCommand(1804);
  // The same command with the other answer puts the original top entry back, which shows that the
  // first call was stopped by its answer alone.
  EXPECT_EQ(TopOf(GameTypeHard), u"Pellmark");
}

}  // namespace
}  // namespace velbrin::test
