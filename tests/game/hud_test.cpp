// The playing screen's HUD: bomb counter, level and score digits, combo words and bar, gauges.
#include <gtest/gtest.h>

#include "game/draw/game_draw.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"
#include "tests/game/screen_fixture.h"

namespace velbrin::test {
namespace {

// Draws single parts of the HUD over a plain background and compares chosen screen pixels with the
// sprite sheet pixels they should come from. Each test writes the game record, raises the dirty
// flag where the part has one, calls the draw function and reads the screen through Pixel. No
// frame runs in between, so what is seen comes from that call alone. Tests draw several values one
// after the other on the same screen, which also shows that old pixels are removed.
class HudTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    KLDrawToScreen();
    // Laid down before anything else, so that a place no HUD part has painted reads as
    // kBackgroundPixel; the checks for absence depend on it.
    KLDrawPlane(kPlaneBackground);
  }
};

// Digits stand 6 pixels apart on row 59 of the sheet, so the left edge of the 9 is at x 54.
uint16_t Digit(int d, int column = 0) { return SpritePixel(6 * d + column, 59); }

TEST_F(HudTest, BombCounterShowsOneIconPerFiveBombsFromFive) {
  struct Case {
    int bombs;
    uint16_t corner;  // the counter's top-left pixel
  };
  // The sheet holds three icons to a row, each 34 by 24 pixels, and every five bombs move one icon
  // on. 25 bombs take the fifth, at (34, 24), and 30 the sixth, at (68, 24).
  for (const Case& c : {Case{4, kBackgroundPixel}, Case{5, BombIconPixel(0, 0)}, Case{25, BombIconPixel(34, 24)},
                        Case{30, BombIconPixel(68, 24)}}) {
    SCOPED_TRACE(c.bombs);
    gGameRecord.bombs = static_cast<uint8_t>(c.bombs);
    // The count is written directly, so the flag is raised by hand; the draw call must lower it
    // again.
    gPlayState.bombsDirty = 1;
    GameDrawBombIcon();
    EXPECT_EQ(Pixel(6, 2), c.corner);
    // The icon's bottom right pixel, 33 across and 23 down from (6, 2). Values in the test picture
    // rise by 1 per pixel and 102 per row, so it lies 2379 above the corner's.
    EXPECT_EQ(Pixel(39, 25), c.bombs < 5 ? kBackgroundPixel : static_cast<uint16_t>(c.corner + 23 * 102 + 33));
    EXPECT_EQ(gPlayState.bombsDirty, 0);
  }
}

TEST_F(HudTest, LevelDigitsAreRightAligned) {
  gGameRecord.level = 9;
  GameDrawLevel();
  EXPECT_EQ(Pixel(98, 15), Digit(9));
  EXPECT_EQ(Pixel(93, 15), kBackgroundPixel);
  gGameRecord.level = 10;
  GameDrawLevel();
  // The last digit keeps its place at x 98, and the one before it goes five pixels to the left.
  EXPECT_EQ(Pixel(93, 15), Digit(1));
  EXPECT_EQ(Pixel(98, 15), Digit(0));  // each digit overlaps the one before by a pixel
  EXPECT_EQ(Pixel(103, 15), Digit(0, 5));
}

TEST_F(HudTest, ScoreStartsAtTheBoxEdgeFromFiveDigitsOn) {
  gGameRecord.shownScore = 12345;
  GameDrawScorePanel();
  GamePresentScore();
  // Digits are five pixels apart, so 12345 covers x 47 to 67 and a shorter number still ends at
  // 67. A sixth digit goes to the right instead, at x 72, with its last column at 77.
  EXPECT_EQ(Pixel(47, 15), Digit(1));
  EXPECT_EQ(Pixel(67, 15), Digit(5));
  gGameRecord.score = 999999;
  gGameRecord.shownScore = 999999;
  GameDrawScorePanel();
  GamePresentScore();
  EXPECT_EQ(Pixel(47, 15), Digit(9));
  EXPECT_EQ(Pixel(72, 15), Digit(9));
  EXPECT_EQ(Pixel(77, 15), Digit(9, 5));
  EXPECT_EQ(Pixel(78, 15), kBackgroundPixel);
  // Only shownScore changes while score stays 999999: the panel draws the shown value.
  gGameRecord.shownScore = 7;
  GameDrawScorePanel();
  GamePresentScore();
  EXPECT_EQ(Pixel(47, 15), kBackgroundPixel);  // the old digits are gone
  EXPECT_EQ(Pixel(67, 15), Digit(7));
}

TEST_F(HudTest, ComboWordsAndBarClosingFromBothEnds) {
  struct Case {
    int combo;
    uint16_t upperWord;  // at (141, 6)
    uint16_t lowerWord;  // at (141, 10): COMBO! alone, or the upper word's lower part
    int barEach;         // pixels of bar at each end
  };
  const uint16_t combo = SpritePixel(121, 0);
  // Each combo step adds 9 pixels at both ends, up to 72 from 8 on, so 8 and 12 look alike. Two
  // ends of 72 leave 2 of the 146 pixels open in the middle.
  for (const Case& c : {Case{0, kBackgroundPixel, kBackgroundPixel, 0}, Case{1, kBackgroundPixel, kBackgroundPixel, 9},
                        Case{2, kBackgroundPixel, combo, 18}, Case{8, SpritePixel(121, 42), SpritePixel(121, 46), 72},
                        Case{12, SpritePixel(121, 42), SpritePixel(121, 46), 72}}) {
    SCOPED_TRACE(c.combo);
    gGameRecord.combo = static_cast<uint8_t>(c.combo);
    gPlayState.hudDirty = 1;
    GameDrawCombo();
    EXPECT_EQ(gPlayState.hudDirty, 0);
    EXPECT_EQ(Pixel(141, 6), c.upperWord);
    EXPECT_EQ(Pixel(141, 10), c.lowerWord);
    // From 3 on another word stands on top and COMBO! moves down from y 10 to y 18.
    if (c.combo >= 3) {
      EXPECT_EQ(Pixel(141, 18), combo);
    }
    for (int i = 0; i < 146; ++i) {
      const bool left = i < c.barEach;
      // The right piece uses the sheet column of its own place, not one counted from its edge, so
      // both pieces belong to one picture.
      const bool right = i >= 146 - c.barEach;
      const uint16_t expected = left ? SpritePixel(i, 180) : right ? SpritePixel(i, 180) : kBackgroundPixel;
      ASSERT_EQ(Pixel(14 + i, 158), expected) << "bar pixel " << i;
    }
    EXPECT_EQ(Pixel(160, 158), kBackgroundPixel);  // nothing beyond the bar
  }
}

TEST_F(HudTest, TimeGaugesFillAndChangeColour) {
  struct Case {
    int32_t timeLeft;
    int fill;
    int tubeX;
  };
  gGameRecord.gameType = GameTypeTimed;
  // Less time picks a tube further left in the sheet, and the fill stops at 128 however much time
  // is left.
  for (const Case& c : {Case{9000, 114, 158}, Case{4300, 54, 149}, Case{2100, 26, 140}, Case{20000, 128, 158}}) {
    SCOPED_TRACE(c.timeLeft);
    gGameRecord.timeLeft = c.timeLeft;
    GameDrawGauges();
    for (int gaugeX : {5, 161}) {
      // The tube stands on y 157 and is cut at the top: a fill of 114 starts at y 44 on the screen
      // and at row 14 of the sheet.
      EXPECT_EQ(Pixel(gaugeX, 158 - c.fill), SpritePixel(c.tubeX, 128 - c.fill));
      EXPECT_EQ(Pixel(gaugeX + 7, 157), SpritePixel(c.tubeX + 7, 127));
      if (c.fill < 128) {
        EXPECT_EQ(Pixel(gaugeX, 157 - c.fill), kBackgroundPixel);
      }
    }
  }
}

TEST_F(HudTest, LevelGaugeFillsBlueWithTheLevelsMolecules) {
  gGameRecord.gameType = GameTypeEasy;
  gGameRecord.levelMolecules = 5;
  GameDrawGauges();
  // Five molecules fill 40 rows, so the top is at y 118 and comes from sheet row 88.
  EXPECT_EQ(Pixel(5, 118), SpritePixel(167, 88));
  EXPECT_EQ(Pixel(5, 117), kBackgroundPixel);
  // The bottom row must be bare again, so drawing an empty gauge has to remove the earlier fill.
  gGameRecord.levelMolecules = 0;
  GameDrawGauges();
  EXPECT_EQ(Pixel(5, 157), kBackgroundPixel);
}

}  // namespace
}  // namespace velbrin::test
