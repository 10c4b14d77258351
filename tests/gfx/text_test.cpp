// Fonts and text: cell heights, alignment rectangles, the font stack and drawn glyphs.
#include <gtest/gtest.h>

#include <string>

#include "gfx/fills.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "platform/plat_resources.h"
#include "tests/gfx/gfx_fixture.h"

namespace velbrin::test {
namespace {

class TextTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    ASSERT_EQ(KLStartFonts(), 0);
    for (int slot = 0; slot < 8; ++slot) ASSERT_NE(KLGetFont(slot), nullptr) << "no stand-in face for slot " << slot;
    ASSERT_EQ(KLCreateBackBuffer(240, 268), 0);
    KLFillPlane(255);
  }

  // Columns of the back buffer's rows y..y+h that hold anything but black.
  std::pair<int, int> InkColumns(int y, int h) {
    const plat::PixelStore& store = *KLGetBackBuffer()->image;
    int first = -1, last = -1;
    for (int row = y; row < y + h; ++row)
      for (int x = 0; x < store.width(); ++x)
        if (store.row(row)[x] != 0) {
          if (first < 0 || x < first) first = x;
          last = std::max(last, x);
        }
    return {first, last};
  }
};

TEST_F(TextTest, CellHeightsAreTheRequestedHeights) {
  const int heights[8] = {14, 14, 18, 18, 28, 28, 36, 36};
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(plat::FontCellHeight(KLGetFont(slot)), heights[slot]) << slot;
  for (int slot = 8; slot < 16; ++slot) EXPECT_EQ(KLGetFont(slot), nullptr);
  KLSwitchFont(0);
  EXPECT_EQ(KLTextRect(u"Wg", 0, 0, 0).h, 14);
}

TEST_F(TextTest, LongestInstructionLineFitsInSlotZero) {
  KLSwitchFont(0);
  const KLRect rect = KLTextRect(u"Pressing the controller will select the", 0, 0, kKLAlignLeft);
  EXPECT_LE(rect.w, 171);
  EXPECT_GT(rect.w, 120);  // and it is still a readable size
  const int normal = KLTextRect(u"Pressing", 0, 0, 0).w;
  KLSwitchFont(1);
  EXPECT_GT(KLTextRect(u"Pressing", 0, 0, 0).w, normal);  // the bold face is wider
}

TEST_F(TextTest, AlignmentRectangles) {
  KLSwitchFont(2);
  const std::u16string text = u"Atoms collected";
  const int cx = plat::MeasureText(KLGetFont(2), text).width;
  const KLRect left = KLTextRect(text, 30, 40, kKLAlignLeft);
  EXPECT_EQ(left.x, 30);
  EXPECT_EQ(left.w, cx);
  const KLRect right = KLTextRect(text, 170, 40, kKLAlignRight);
  EXPECT_EQ(right.x + right.w, 170);
  EXPECT_EQ(right.x, 170 - cx);
  const KLRect centre = KLTextRect(text, 80, 40, kKLAlignCentre);
  EXPECT_EQ(centre.x, 80 - cx / 2);
  EXPECT_EQ(centre.x + centre.w, 80 + cx / 2);
  EXPECT_EQ(centre.y, 40);
  EXPECT_EQ(KLTextRect(text, 30, 40, 7).x, 30);  // any other code is left
}

TEST_F(TextTest, DrawnGlyphsStayInTheirPlace) {
  KLSwitchFont(0);
  const std::u16string text = u"HIGH SCORES";
  const int cx = plat::MeasureText(KLGetFont(0), text).width;
  ASSERT_EQ(KLDrawText(text, 170, 10, kKLAlignRight, 120), 0);
  const auto [first, last] = InkColumns(10, 14);
  ASSERT_GE(first, 0) << "nothing drawn";
  EXPECT_GE(first, 170 - cx);
  EXPECT_LE(last, 169);
  EXPECT_GT(last, 165);                     // ends at the point (less the last glyph's side bearing)
  EXPECT_EQ(InkColumns(0, 10).first, -1);   // nothing above the cell
  EXPECT_EQ(InkColumns(24, 20).first, -1);  // nothing below it
  // Yellow glyphs blended on black: no blue anywhere, and the strongest pixels near full.
  int strongest = 0;
  for (int y = 10; y < 24; ++y) {
    for (int x = 0; x < 240; ++x) {
      const uint16_t v = KLGetBackBuffer()->image->row(y)[x];
      EXPECT_EQ(v & 31, 0) << x << "," << y;
      strongest = std::max(strongest, v >> 11);
    }
  }
  EXPECT_GE(strongest, 28);
  // A string running off the plane is clipped, not written outside it.
  EXPECT_EQ(KLDrawText(text, 235, 260, kKLAlignLeft, 0), 0);
}

TEST_F(TextTest, CentredTextIsCentred) {
  KLSwitchFont(3);
  ASSERT_EQ(KLDrawText(u"OOOO", 88, 50, kKLAlignCentre, 0), 0);
  const auto [first, last] = InkColumns(50, 18);
  ASSERT_GE(first, 0);
  EXPECT_NEAR((first + last) / 2.0, 88, 2.0);
}

TEST_F(TextTest, FontStack) {
  KLSwitchFont(0);
  EXPECT_EQ(KLSetFont(2), 0);
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(2));
  KLRestoreFont();
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(0));
  KLRestoreFont();  // at depth 0: nothing
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(0));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(KLSetFont(i % 2), 0) << i;
  EXPECT_EQ(KLSetFont(3), kKLFailed);  // the 17th: selected, not pushed
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(3));
  KLRestoreFont();
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(0));  // saved by the 16th push
  for (int i = 0; i < 15; ++i) KLRestoreFont();
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(0));
  EXPECT_EQ(gKLFonts.depth, 0);
}

TEST_F(TextTest, WideScreensTakeTheNextLargerFont) {
  KLSwitchFont(0);
  gKLScreen.gameWidth = 480;
  EXPECT_EQ(KLSetFont(1), 0);
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(5));
  KLRestoreFont();
  KLSwitchFont(1);
  EXPECT_EQ(KLGetDrawingDC()->font, KLGetFont(1));
}

TEST_F(TextTest, CreatedAndDeletedFonts) {
  ASSERT_EQ(KLCreateFont(9, u"Tahoma", 20, true, true), 0);
  EXPECT_EQ(plat::FontCellHeight(KLGetFont(9)), 20);
  KLSwitchFont(9);
  KLDeleteFont(9);
  EXPECT_EQ(KLGetFont(9), nullptr);
  EXPECT_EQ(KLGetDrawingDC()->font, nullptr);  // the context does not keep a deleted font
  EXPECT_EQ(KLDrawText(u"x", 0, 0, 0, 0), kKLFailed);
  EXPECT_EQ(KLCreateFont(16, u"Tahoma", 14, false, false), kKLFailed);
}

TEST_F(TextTest, StringResources) {
  plat::AddString(6001, std::u16string(1500, u'a'));
  plat::AddString(6002, u"Level");
  char16_t buffer[1024];
  EXPECT_EQ(KLLoadString(buffer, 6001), 1023);
  EXPECT_EQ(buffer[1023], u'\0');
  EXPECT_EQ(KLLoadString(buffer, 6002), 5);
  EXPECT_EQ(std::u16string(buffer), u"Level");
  EXPECT_EQ(KLLoadString(buffer, 6003), 0);
  KLSwitchFont(0);
  ASSERT_EQ(KLDrawTextResource(6002, 10, 100, kKLAlignLeft, 0), 0);
  EXPECT_GE(InkColumns(100, 14).first, 10);
}

}  // namespace
}  // namespace velbrin::test
