// The game's stored items: the game record with its checksum and soundness, the options,
// the three high-score tables and their reset, across simulated restarts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"
#include "platform/plat_alert.h"
#include "tests/game/doubles.h"
#include "tests/game/rules_fixture.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

// A program run as far as the store is concerned: the platform on the test's directories,
// the application's keys, fresh game records.
class GameStore : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override {
    plat::SetAlertAnswerer(nullptr);
    GameResetStore();
  }

  void Start() {
    platform_.emplace(dir_);
    ASSERT_TRUE(platform_->started());
    AppConfigure(&gKLApp);
    velbrin::test::UseApplicationKeys();
    GameResetRecords();
    GameResetStore();
    InstallHookDoubles();
  }
  // Ends the run (tables stored as a stop does) and starts the next one on the same directories.
  void Restart(uint32_t stateFound) {
    GameStoreHighscoreTables();
    platform_.reset();
    Start();
    KLSetState(stateFound);
  }
  // Answers every alert with `answer` and remembers their ids.
  void AnswerAlerts(int answer) {
    plat::SetAlertAnswerer([this, answer](uint16_t id, std::u16string_view, uint32_t) {
      alerts_.push_back(id);
      return answer;
    });
  }

  // A game in the middle: a few atoms, a score, a selection.
  static void PlaySomething() {
    gGameRecord.gameType = GameTypeHard;
    gGameRecord.scoreMultiplier = 2;  // a hard game's, as it starts
    gGameRecord.score = 1230;
    gGameRecord.shownScore = 1230;
    gGameRecord.level = 2;
    gGameRecord.colours = 6;
    gGameRecord.board[CellIndex(3, 4)] = 5;
    gGameRecord.board[CellIndex(0, 0)] = -2;
    gGameRecord.dirtyMinX = 9;
    gGameRecord.dirtyMinY = 8;
  }

  std::string DataFile() const { return dir_.File("data/ga-DATA.KDF"); }

  TempDir dir_;
  std::optional<HeadlessPlatform> platform_;
  std::vector<uint16_t> alerts_;
};

std::u16string TopName(uint32_t type) {
  const KLHighscoreTable* table = GameHighscoreTable(type);
  return table ? std::u16string(KLHighscoreName(KLHighscoreEntries(table)[0])) : u"(none)";
}

TEST_F(GameStore, FirstStartOpensOnTheTitleWithDefaults) {
  KLSetState(kKLStateInitial);
  GameLoadAll();
  EXPECT_EQ(KLGetState(), StateStartup);
  EXPECT_EQ(gGameRecord.score, 0);
  EXPECT_EQ(gGameOptions.gameType, GameTypeEasy);
  EXPECT_EQ(gGameOptions.moveSpeed, 1u);
  for (uint32_t t = 0; t < 3; ++t) {
    ASSERT_NE(GameHighscoreTable(t), nullptr);
    EXPECT_EQ(TopName(t), u"Pellmark");
    EXPECT_EQ(KLHighscoreEntries(GameHighscoreTable(t))[4].score, 200u);
  }
  EXPECT_EQ(GameHighscoreTable(3), nullptr);
}

TEST_F(GameStore, NothingIsStoredBeforeTheLoad) {
  PlaySomething();
  EXPECT_EQ(GameSaveAll(true), 0);
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(GameStore, GameAndOptionsComeBackAfterARestart) {
  GameLoadAll();
  KLSetState(StatePlaying);
  PlaySomething();
  gGameOptions.gameType = GameTypeTimed;
  gGameOptions.musicPosition = 12;
  const GameRecord played = gGameRecord;
  ASSERT_EQ(GameSaveAll(true), 0);

  Restart(StatePlaying);
  GameLoadAll();
  EXPECT_EQ(KLGetState(), StatePlaying);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&gGameRecord) + 4,
                        reinterpret_cast<const uint8_t*>(&played) + 4, sizeof played - 4),
            0);
  EXPECT_EQ(gGameOptions.gameType, GameTypeTimed);
  EXPECT_EQ(gGameOptions.musicPosition, 12);
  EXPECT_TRUE(gHookLog.musicStates.empty());
}

// A game stored between the second press on a popped atom and the next tick holds a travel of
// one entry; it comes back paused, and the atom arrives once play goes on.
TEST_F(GameStore, AGameStoredAsAnAtomTravelsToItsOwnCellComesBackPaused) {
  GameLoadAll();
  KLSetState(StatePlaying);
  StartPlay(GameTypeEasy);
  BoardAt(4, 2) = 2;
  CellStateAt(4, 2) = kCellPopping;
  TapCell(4, 2);
  BoardAt(4, 2) = 0;  // the pop ended
  CellStateAt(4, 2) = kCellDirty;
  TapCell(4, 2);
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  ASSERT_EQ(gGameRecord.pathLength, 1);
  ASSERT_EQ(GameSaveAll(true), 0);

  Restart(StatePaused);
  GameLoadAll();
  EXPECT_EQ(KLGetState(), StatePaused);
  EXPECT_EQ(gGameRecord.phase, PhaseMoving);
  EXPECT_EQ(gGameRecord.pathLength, 1);
  GameMoveStep();
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_EQ(BoardAt(4, 2), 2);
}

TEST_F(GameStore, SavingTheRecordAloneLeavesTheOptions) {
  GameLoadAll();
  gGameOptions.gameType = GameTypeHard;
  ASSERT_EQ(GameSaveAll(false), 0);
  Restart(StateGameOver);
  GameLoadAll();
  EXPECT_EQ(gGameOptions.gameType, GameTypeEasy);
}

// One changed byte anywhere after the checksum, or a record whose checksum is right but
// whose values the rules cannot use: the score goes and the game is not resumed.
struct Damage {
  const char* name;
  size_t offset;     // byte changed
  bool fixChecksum;  // recompute the checksum afterwards, as an edited file would
  bool recordCleared;
};

class DamagedRecord : public GameStore, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecord, IsNotResumed) {
  const Damage& d = GetParam();
  GameLoadAll();
  KLSetState(StatePlaying);
  PlaySomething();
  ASSERT_EQ(GameSaveAll(true), 0);

  std::vector<char> bytes(sizeof(GameRecord));
  {
    FILE* f = std::fopen(DataFile().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    bytes[d.offset] ^= 0x5A;
    if (d.fixChecksum) {
      const uint32_t sum = KLComputeDataChecksum(bytes.data(), static_cast<uint16_t>(bytes.size()));
      std::memcpy(bytes.data(), &sum, 4);
    }
    std::rewind(f);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }

  Restart(StatePaused);
  GameLoadAll();
  EXPECT_EQ(gGameRecord.score, 0);
  EXPECT_EQ(KLGetState(), StateTitle);
  EXPECT_EQ(gHookLog.musicStates, std::vector<uint32_t>{StateTitle});
  EXPECT_EQ(gGameRecord.board[CellIndex(3, 4)], d.recordCleared ? 0 : 5);
  // The tables do not depend on the record.
  EXPECT_EQ(TopName(GameTypeEasy), u"Pellmark");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecord,
                         ::testing::Values(Damage{"ReservedWord", 4, false, false}, Damage{"Score", 301, false, false},
                                           Damage{"LastByteMakesTheRegionUnsound", 1071, false, true},
                                           Damage{"BoardValueOutOfRange", 324 + CellIndex(3, 4), true, true},
                                           Damage{"PhaseUnknown", 256, true, true},
                                           // Figures that would overflow in play, with a checksum that matches.
                                           Damage{"Multiplier", 40, true, true}, Damage{"EndDelay", 23, true, true},
                                           Damage{"ChainValue", 315, true, true}, Damage{"Colours", 320, true, true}),
                         [](const ::testing::TestParamInfo<Damage>& c) { return std::string(c.param.name); });

TEST_F(GameStore, ShortRecordFileIsRefused) {
  GameLoadAll();
  KLSetState(StatePlaying);
  PlaySomething();
  ASSERT_EQ(GameSaveAll(true), 0);
  std::filesystem::resize_file(DataFile(), 600);
  Restart(StatePlaying);
  GameLoadAll();
  EXPECT_EQ(gGameRecord.score, 0);
  EXPECT_NE(KLGetState(), StatePlaying);
}

TEST_F(GameStore, OptionsOfAnotherSizeAreRefused) {
  uint8_t longer[30] = {};
  longer[8] = 2;
  ASSERT_EQ(KLWritePreferences(kGameOptionsCreator, 1, longer, sizeof longer, 0), 0);
  gGameOptions.gameType = GameTypeHard;
  GameLoadAll();
  EXPECT_EQ(gGameOptions.gameType, GameTypeEasy);
  EXPECT_EQ(gGameOptions.moveSpeed, 1u);
}

TEST_F(GameStore, TablesSurviveARestartAndADamagedOneIsReset) {
  GameLoadAll();
  ASSERT_GE(KLInsertHighscore(GameHighscoreTable(GameTypeHard), 5000, u"Ada", 0), 0);
  ASSERT_GE(KLInsertHighscore(GameHighscoreTable(GameTypeTimed), 7000, u"Bo", 0), 0);
  Restart(StateTitle);

  // Damage the stored time-trial table: change a byte of its first score.
  std::vector<uint8_t> stored(KLHighscoreTableSize(kHighscoreEntries));
  ASSERT_EQ(KLReadPreferences(kHighscoreCreatorBase + 2, 1, stored.data(), static_cast<uint16_t>(stored.size()), 0), 0);
  stored[64] ^= 0x01;
  ASSERT_EQ(KLWritePreferences(kHighscoreCreatorBase + 2, 1, stored.data(), static_cast<uint16_t>(stored.size()), 0),
            0);

  GameLoadAll();
  EXPECT_EQ(TopName(GameTypeEasy), u"Pellmark");
  EXPECT_EQ(TopName(GameTypeHard), u"Ada");
  EXPECT_EQ(TopName(GameTypeTimed), u"Pellmark");
}

TEST_F(GameStore, StoringFreesTheTables) {
  GameLoadAll();
  GameStoreHighscoreTables();
  for (uint32_t t = 0; t < 3; ++t) EXPECT_EQ(GameHighscoreTable(t), nullptr);
  GameStoreHighscoreTables();  // nothing left to store: no harm
}

TEST_F(GameStore, ResetHighScoresAnsweredNoChangesNothing) {
  GameLoadAll();
  KLInsertHighscore(GameHighscoreTable(GameTypeEasy), 9000, u"Kept", 0);
  AnswerAlerts(IDNO);
  GameResetHighScores();
  EXPECT_EQ(alerts_, std::vector<uint16_t>{1001});
  EXPECT_EQ(TopName(GameTypeEasy), u"Kept");
}

TEST_F(GameStore, ResetHighScoresAnsweredYesResetsAllThreeAndSaysSo) {
  GameLoadAll();
  for (uint32_t t = 0; t < 3; ++t) KLInsertHighscore(GameHighscoreTable(t), 9000, u"Gone", 0);
  AnswerAlerts(IDYES);
  GameResetHighScores();
  EXPECT_EQ(alerts_, (std::vector<uint16_t>{1001, 1002}));
  for (uint32_t t = 0; t < 3; ++t) EXPECT_EQ(TopName(t), u"Pellmark");
  // The reset tables reach the store at the next store.
  Restart(StateTitle);
  GameLoadAll();
  EXPECT_EQ(TopName(GameTypeHard), u"Pellmark");
}

TEST_F(GameStore, RunningMark) {
  uint8_t mark = 7;
  EXPECT_FALSE(GameReadRunningMark(&mark));
  ASSERT_EQ(GameWriteRunningMark(1), 0);
  Restart(StateTitle);
  ASSERT_TRUE(GameReadRunningMark(&mark));
  EXPECT_EQ(mark, 1);
  ASSERT_EQ(GameWriteRunningMark(0), 0);
  ASSERT_TRUE(GameReadRunningMark(&mark));
  EXPECT_EQ(mark, 0);
}

}  // namespace
