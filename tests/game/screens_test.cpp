// The title, instructions, high-score and end-of-game screens.
#include <gtest/gtest.h>

#include "framework/kl_app.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_flow.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "persistence/highscore_table.h"
#include "platform/plat_clock.h"
#include "tests/game/screen_fixture.h"

namespace velbrin::test {
namespace {

class ScreensTest : public GameScreenTest {};

TEST_F(ScreensTest, TitleEmblemSitsBesideTheChosenGameType) {
  gPlayState.animFrame = 44;
  gPlayState.animTime = 1u << 30;  // no step in this test
  for (uint32_t type : {0u, 1u, 2u}) {
    SCOPED_TRACE(type);
    gGameOptions.gameType = static_cast<GameType>(type);
    GameDrawTitle();
    const int y = type == 0 ? 101 : type == 1 ? 120 : 138;
    EXPECT_EQ(Pixel(84, y), SpritePixel(44, 230));
    EXPECT_EQ(Pixel(105, y + 17), SpritePixel(65, 247));
    EXPECT_EQ(Pixel(84, y - 1), kTitlePixel);
    EXPECT_EQ(Pixel(106, y), kTitlePixel);
  }
}

// animFrame is the emblem's x position in the sprite plane and moves by 22, the width of one
// picture: 88, 110, then back to 0 instead of 132. The second call comes without any time passing
// and must change nothing.
TEST_F(ScreensTest, TitleEmblemTurnsEvery40Milliseconds) {
  gPlayState.animFrame = 88;
  gPlayState.animTime = 0;
  plat::AdvanceClock(100);
  GameAnimateTitleEmblem();
  EXPECT_EQ(gPlayState.animFrame, 110);
  GameAnimateTitleEmblem();
  EXPECT_EQ(gPlayState.animFrame, 110);
  plat::AdvanceClock(40);
  GameAnimateTitleEmblem();
  EXPECT_EQ(gPlayState.animFrame, 0);
}

TEST_F(ScreensTest, InstructionsShowTheEmptyHudWithScore0AndLevel1) {
  gGameRecord.score = 4321;
  gGameRecord.shownScore = 4321;
  gGameRecord.level = 7;
  GameDrawInstructions();
  EXPECT_EQ(gGameRecord.score, 0);
  EXPECT_EQ(gGameRecord.level, 1);
  EXPECT_EQ(Pixel(67, 15), SpritePixel(0, 59));  // "0" in the score box
  EXPECT_EQ(Pixel(52, 15), kBackgroundPixel);
  EXPECT_EQ(Pixel(98, 15), SpritePixel(6, 59));  // "1" in the level box
  // The ten lines are drawn on their panel.
  int drawn = 0;
  const uint16_t face = Pixel(3, 28);
  for (int y = 28; y < 149; ++y) {
    for (int x = 3; x < 173; ++x) drawn += Pixel(x, y) != face;
  }
  EXPECT_GT(drawn, 2000);
}

TEST_F(ScreensTest, EveryInstructionLineStaysInsideTheScreenOnItsPanel) {
  // Each line and its shadow (one pixel to the right) keep two pixels from either edge.
  ASSERT_EQ(KLSetFont(kFontNormal), kKLOk);
  for (uint16_t id = 5010; id <= 5019; ++id) {
    char16_t text[1024];
    ASSERT_GT(KLLoadString(text, id), 0) << id;
    const KLRect r = KLTextRect(text, 5, 25, kKLAlignLeft);
    EXPECT_GE(r.x, 2) << id;
    EXPECT_LE(r.x + r.w + 1, 176 - 2) << id << " is " << r.w << " pixels wide";
  }
  KLRestoreFont();
  // Nothing of the board or the gauges' rails shows between the lines.
  GameDrawInstructions();
  for (int y = 27; y < 150; ++y) {
    for (int x = 2; x < 174; ++x) ASSERT_NE(Pixel(x, y), kBackgroundPixel) << x << "," << y;
  }
}

TEST_F(ScreensTest, HighScoreScreenShowsThePlateCutToItsHeight) {
  gGameOptions.gameType = GameTypeTimed;
  GameDrawHighScores();
  EXPECT_EQ(Pixel(31, 28), kPlatePixel);
  EXPECT_EQ(Pixel(129, 61), kPlatePixel);
  EXPECT_EQ(Pixel(31, 62), KLPaletteColour565(255));  // black below the plate's 34 rows
  EXPECT_EQ(Pixel(130, 28), KLPaletteColour565(255));
}

TEST_F(ScreensTest, HighScoreScreenMarksTheRowOfTheLastNameEntered) {
  gGameOptions.gameType = GameTypeEasy;
  KLHighscoreTable* table = GameHighscoreTable(0);
  ASSERT_NE(table, nullptr);
  const uint16_t band = KLColourTo565(KLRGB(0x48, 0x28, 0x90));
  auto bandAt = [&](int row) { return Pixel(25, 62 + 13 * row + 1) == band; };
  GameDrawHighScores();
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(bandAt(row)) << row;  // nothing entered yet
  // The name dialog left its position and name in the table.
  const char16_t name[] = u"Ada";
  ASSERT_GE(KLInsertHighscore(table, 700, name, 0), 0);
  table->lastPosition = 2;
  std::copy(std::begin(name), std::end(name), table->lastNames[0]);
  EXPECT_EQ(GameMarkedHighscoreRow(table), 2);
  GameDrawHighScores();
  for (int row = 0; row < 5; ++row) EXPECT_EQ(bandAt(row), row == 2) << row;
  // Tables reset since: the position names someone else's row, and nothing is marked.
  ASSERT_EQ(KLResetHighscoreTable(table, 900), 0);
  EXPECT_EQ(table->lastPosition, 2);
  EXPECT_EQ(GameMarkedHighscoreRow(table), -1);
}

TEST_F(ScreensTest, SummaryLinesNameCollectedAtomsComboAndRank) {
  struct Case {
    int atoms;
    uint8_t bestCombo;
    int32_t finalScore;
    const char16_t* combo;
  };
  // The line shows one less than the best run, so 5 reads as x4. Runs of 0 and 1 both read as x0,
  // which keeps a game without molecules from showing a negative number.
  for (const Case& c : {Case{0, 0, 0, u"Biggest Combo: x0"}, Case{12, 1, 0, u"Biggest Combo: x0"},
                        Case{40, 5, 100, u"Biggest Combo: x4"}}) {
    gGameRecord.atomsCollected = c.atoms;
    gGameRecord.bestCombo = c.bestCombo;
    gGameRecord.finalScore = c.finalScore;
    const auto lines = GameSummaryLines();
    EXPECT_EQ(lines[0], u"Atoms Collected: " + std::u16string(c.atoms == 0 ? u"0" : c.atoms == 12 ? u"12" : u"40"));
    EXPECT_EQ(lines[1], c.combo);
  }
  gGameRecord.finalScore = 0;
  EXPECT_EQ(GameSummaryLines()[2], u"Your Rank: Dunce");
}

TEST_F(ScreensTest, PausedScreenHidesTheBoardEvenRightAfterARedraw) {
  Frames(1);  // the start-up state gives way to the title
  gGameOptions.gameType = GameTypeEasy;
  GameStartOrResume();
  Frames(2);
  ASSERT_EQ(KLGetState(), StatePlaying);
  // Filling each cell means that a board left visible would show at whichever cell is probed.
  for (int i = 0; i < kBoardCells; ++i) gGameRecord.board[i] = 1;  // a full board of atoms
  GameTogglePause();
  Frames(1);
  ASSERT_EQ(KLGetState(), StatePaused);
  // Drawn once more while paused, since a full redraw must not bring the board back either.
  AppRedraw();
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      // The probe is the middle of the 16-pixel cell. Colour 1 is column 0 of the atom plane,
      // hence AtomPixel(0, ...) for cells that hold 1.
      ASSERT_NE(Pixel(CellPixelX(column) + 8, CellPixelY(row) + 8), AtomPixel(0, kAtomFrameFull))
          << column << "," << row;
    }
  }
  EXPECT_EQ(Pixel(55, 60), SpritePixel(86, 49));  // the PAUSED banner
}

}  // namespace
}  // namespace velbrin::test
