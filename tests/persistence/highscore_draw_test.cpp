// Drawing a high-score table: one line per entry up to the first empty one, place numbers
// centred, names left-aligned and scores right-aligned, looked at as a PNG of the back buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/kl_app.h"
#include "gfx/fills.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "persistence/highscore_table.h"
#include "platform/plat_screen.h"
#include "tests/persistence/highscore_fixture.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

using velbrin::test::Table;

constexpr uint8_t kBlack = 255;
constexpr uint8_t kTableColour = 75;
// The game's layout: no place column, names at 30, scores ending at 130, from y 62 in
// lines of 13.
constexpr int16_t kNameX = 30;
constexpr int16_t kScoreX = 130;
constexpr int16_t kTop = 62;
constexpr int16_t kLine = 13;

struct Ink {
  int first = -1, last = -1, top = -1;
  int full = 0;  // pixels in exactly the table colour
  bool any() const { return first >= 0; }
};

class HighscoreDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    velbrin::test::ConfigureTestApp(&gKLApp);
    KLResetFonts();
    KLResetGraphics();
    ASSERT_EQ(KLStartGraphics(), 0);
    ASSERT_EQ(KLStartFonts(), 0);
    ASSERT_EQ(KLCreateBackBuffer(176, 180), 0);  // the game's part of the screen
    KLFillPlane(kBlack);
    KLSwitchFont(1);
  }
  void TearDown() override {
    KLResetFonts();
    KLResetGraphics();
  }

  const plat::PixelStore& Screen() { return *KLGetBackBuffer()->image; }

  // What is drawn in columns x0 … x1 - 1 of rows y0 … y1 - 1.
  Ink InkIn(int x0, int x1, int y0, int y1) {
    Ink ink;
    const uint16_t black = KLPaletteColour565(kBlack);
    const uint16_t colour = KLPaletteColour565(kTableColour);
    for (int y = std::max(y0, 0); y < std::min(y1, Screen().height()); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, Screen().width()); ++x) {
        const uint16_t p = Screen().row(y)[x];
        if (p == black) continue;
        if (ink.first < 0 || x < ink.first) ink.first = x;
        ink.last = std::max(ink.last, x);
        if (ink.top < 0) ink.top = y;
        ink.full += p == colour;
      }
    }
    return ink;
  }

  void WritePicture(const std::string& name) {
    const std::string path = std::string(VELBRIN_BINARY_DIR) + "/" + name;
    EXPECT_TRUE(plat::WritePng(Screen(), path.c_str())) << path;
  }

  Table GameTable() {
    Table table(KLCreateHighscoreTable(5, 0));
    EXPECT_EQ(KLResetHighscoreTable(table.get(), 900), 0);
    return table;
  }

  TempDir dir_;
  HeadlessPlatform platform_{dir_};
};

TEST_F(HighscoreDraw, TheGameLayout) {
  Table table = GameTable();
  ASSERT_EQ(KLDrawHighscoreTable(table.get(), -1, kNameX, kScoreX, kTop, kLine, kTableColour), 0);
  WritePicture("highscore_table.png");

  const KLHighscoreEntry* entries = KLHighscoreEntries(table.get());
  // Names fill the left part of each line, scores the right part up to x 130.
  const int split = (kNameX + kScoreX) / 2 + 10;
  int firstTop = -1;
  for (int i = 0; i < 5; ++i) {
    const int y = kTop + i * kLine;
    const Ink name = InkIn(0, split, y, y + kLine);
    const Ink score = InkIn(split, 176, y, y + kLine);
    ASSERT_TRUE(name.any() && score.any()) << "line " << i;
    EXPECT_GE(name.first, kNameX) << "line " << i;
    EXPECT_LE(name.first, kNameX + 2) << "line " << i;
    // The name's ink ends near the end of its measured width.
    const KLRect nameRect = KLTextRect(KLHighscoreName(entries[i]), kNameX, static_cast<int16_t>(y), kKLAlignLeft);
    EXPECT_LE(name.last, nameRect.x + nameRect.w) << "line " << i;
    EXPECT_GE(name.last, nameRect.x + nameRect.w - 3) << "line " << i;
    // Every score ends at the same column, just left of x 130.
    EXPECT_LE(score.last, kScoreX - 1) << "line " << i;
    EXPECT_GE(score.last, kScoreX - 3) << "line " << i;
    EXPECT_LE(std::abs(score.last - InkIn(split, 176, kTop, kTop + kLine).last), 1) << "line " << i;
    EXPECT_GT(name.full + score.full, 10) << "line " << i;  // drawn in colour 75
    if (i == 0) firstTop = score.top;
    // Digits are all of one height, so the scores' tops are one line height apart.
    EXPECT_EQ(score.top, firstTop + i * kLine) << "line " << i;
  }
  // The four-digit score is wider than the three-digit ones and starts further left.
  EXPECT_LT(InkIn(split, 176, kTop, kTop + kLine).first, InkIn(split, 176, kTop + kLine, kTop + 2 * kLine).first);
  // No place column, and nothing below the last line.
  EXPECT_FALSE(InkIn(0, kNameX, 0, 180).any());
  EXPECT_FALSE(InkIn(0, 176, kTop + 5 * kLine + 2, 180).any());
  EXPECT_FALSE(InkIn(0, 176, 0, kTop).any());
}

TEST_F(HighscoreDraw, PlaceColumnAndTheFirstEmptyEntryEndTheTable) {
  Table table(KLCreateHighscoreTable(5, 0));
  KLInsertHighscore(table.get(), 90, u"Ada", 0);
  KLInsertHighscore(table.get(), 40, u"Bo", 0);
  // An entry after an empty one is not drawn either.
  KLHighscoreEntries(table.get())[3].score = 10;
  std::copy_n(u"Cy", 2, KLHighscoreEntries(table.get())[3].name);
  constexpr int16_t kPlaceX = 12;
  ASSERT_EQ(KLDrawHighscoreTable(table.get(), kPlaceX, kNameX, kScoreX, kTop, kLine, kTableColour), 0);
  WritePicture("highscore_table_places.png");

  for (int i = 0; i < 2; ++i) {
    const int y = kTop + i * kLine;
    const Ink place = InkIn(0, kNameX - 2, y, y + kLine);
    ASSERT_TRUE(place.any()) << "line " << i;
    // The digit's ink is centred on x 12 (within the glyph's side bearings).
    EXPECT_LE(std::abs((place.first + place.last + 1) / 2 - kPlaceX), 2) << "line " << i;
  }
  EXPECT_FALSE(InkIn(0, 176, kTop + 2 * kLine, 180).any());
}

TEST_F(HighscoreDraw, FullLengthNamesStayInTheirField) {
  Table table(KLCreateHighscoreTable(1, 0));
  KLHighscoreEntry& entry = KLHighscoreEntries(table.get())[0];
  entry.score = 5;
  // Eleven characters and a twelfth unit without end mark: at most eleven are drawn.
  std::fill(std::begin(entry.name), std::end(entry.name), u'i');
  ASSERT_EQ(KLDrawHighscoreTable(table.get(), -1, 2, kScoreX, kTop, kLine, kTableColour), 0);
  const KLRect eleven = KLTextRect(u"iiiiiiiiiii", 2, kTop, kKLAlignLeft);
  const Ink name = InkIn(0, 100, kTop, kTop + kLine);
  ASSERT_TRUE(name.any());
  EXPECT_LE(name.last, eleven.x + eleven.w);
  EXPECT_EQ(KLDrawHighscoreTable(nullptr, -1, 2, kScoreX, kTop, kLine, kTableColour), -1);
}

}  // namespace
