// Screen geometry for several window areas, and presenting whole screens and rectangles.
#include "gfx/screen.h"

#include <gtest/gtest.h>

#include "gfx/fills.h"
#include "gfx/palette.h"
#include "tests/gfx/gfx_fixture.h"

namespace velbrin::test {
namespace {

// Feeds window sizes to the geometry calculation and checks what it leaves in the global
// gKLScreen, then presents a back buffer into in-memory windows and reads pixels back.
// KLPresentedRect, KLUpdateScreen and KLDrawScreenBorder work from the geometry calculated last,
// so the tests calculate it before calling them. Presenting also needs a back buffer and a paint
// context; that context is a local, so it is set back to null before the test returns.
struct GeometryCase {
  int16_t width, height;
  bool scaling;
  int32_t scale;
  int16_t originX, originY;
  KLRect present;
  int16_t bufferWidth, bufferHeight;
  KLRect borders[4];  // left, right, top, bottom
};

void ExpectRect(const KLRect& actual, const KLRect& expected, const char* what, int width, int height) {
  EXPECT_EQ(actual.x, expected.x) << what << " " << width << "x" << height;
  EXPECT_EQ(actual.y, expected.y) << what << " " << width << "x" << height;
  EXPECT_EQ(actual.w, expected.w) << what << " " << width << "x" << height;
  EXPECT_EQ(actual.h, expected.h) << what << " " << width << "x" << height;
}

using ScreenTest = GfxTest;

TEST_F(ScreenTest, GeometryOfUsableAreas) {
  // A scale of 2048 is 1:1, and the smaller ratio wins, rounded down. For 240x266 that is 240 *
  // 2048 / 176 = 2792 against 266 * 2048 / 180 = 3026. The image is then 176 * 2792 / 2048 = 239
  // by 245, and the 21 spare rows give originY = -(21 / 2) = -10. For 128x128 the height decides,
  // with 1456.
  const GeometryCase cases[] = {
      {176, 180, false, 2048, 0, 0, {0, 0, 176, 180}, 0, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {176,
       200,
       false,
       2048,
       0,
       -10,
       {0, 0, 176, 180},
       0,
       0,
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 176, 12}, {0, 190, 176, 12}}},
      {240,
       266,
       true,
       2792,
       0,
       -10,
       {0, 0, 239, 245},
       240,
       245,
       {{0, 0, 1, 267}, {238, 0, 2, 267}, {0, 0, 240, 12}, {0, 255, 240, 12}}},
      {128,
       128,
       true,
       1456,
       -1,
       0,
       {0, 0, 125, 127},
       128,
       127,
       {{0, 0, 2, 129}, {125, 0, 3, 129}, {0, 0, 128, 2}, {0, 127, 128, 2}}},
  };
  const char* names[4] = {"left", "right", "top", "bottom"};
  for (const GeometryCase& c : cases) {
    // Resetting first keeps a scale buffer or border from the previous size from satisfying the
    // checks.
    KLResetScreen();
    const KLRect logical = KLCalculateScreenGeometryFor(c.width, c.height);
    ExpectRect(logical, {0, 0, 176, 180}, "logical", c.width, c.height);
    EXPECT_EQ(gKLScreen.scaling != 0, c.scaling) << c.width << "x" << c.height;
    EXPECT_EQ(gKLScreen.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(gKLScreen.originX, c.originX) << c.width << "x" << c.height;
    EXPECT_EQ(gKLScreen.originY, c.originY) << c.width << "x" << c.height;
    EXPECT_EQ(gKLScreen.deviceWidth, c.width);
    EXPECT_EQ(gKLScreen.deviceHeight, c.height);
    ExpectRect(gKLScreen.present, c.present, "present", c.width, c.height);
    if (c.scaling) {
      EXPECT_EQ(gKLScreen.scaleBuffer.width, c.bufferWidth) << c.width << "x" << c.height;
      EXPECT_EQ(gKLScreen.scaleBuffer.height, c.bufferHeight) << c.width << "x" << c.height;
      ASSERT_NE(gKLScreen.scaleBuffer.image, nullptr);
    }
    for (int i = 0; i < 4; ++i) ExpectRect(gKLScreen.borders[i], c.borders[i], names[i], c.width, c.height);
  }
}

TEST_F(ScreenTest, OnlyIfUnsetKeepsAKnownGeometry) {
  KLCalculateScreenGeometryFor(240, 266);
  KLCalculateScreenGeometry(1);
  EXPECT_EQ(gKLScreen.deviceWidth, 240);
  // Without a main window the usable area is the device screen less its two bars.
  KLCalculateScreenGeometry(0);
  EXPECT_EQ(gKLScreen.deviceWidth, 176);
  EXPECT_EQ(gKLScreen.deviceHeight, 180);
  EXPECT_EQ(gKLScreen.scaling, 0);
}

TEST_F(ScreenTest, ScaledRectangleReachesTheWindowWhereTheGeometrySays) {
  KLCalculateScreenGeometryFor(240, 266);
  // The expected numbers follow from scaling both edges and rounding down: x runs from 16 * 2792 /
  // 2048 = 21 to 32 * 2792 / 2048 = 43, so the width is 22, and y starts at 39 + 10 = 49.
  const KLRect r = KLPresentedRect({16, 29, 16, 16});
  ExpectRect(r, {21, 49, 22, 22}, "presented", 240, 266);
  // The last column and row are cut to the present rectangle.
  ExpectRect(KLPresentedRect({170, 170, 6, 10}), {231, 241, 8, 14}, "edge", 240, 266);
  KLCalculateScreenGeometryFor(176, 200);
  ExpectRect(KLPresentedRect({16, 29, 16, 16}), {16, 39, 16, 16}, "1:1", 176, 200);
}

TEST_F(ScreenTest, PresentingARectangleWhenScaledTouchesOnlyItsWindowPixels) {
  ASSERT_EQ(KLCreateBackBuffer(240, 268), 0);
  KLPlane* back = KLGetBackBuffer();
  // The high byte holds the column and the low byte the row, so a window pixel in the rectangle
  // tells which source pixel it came from.
  for (int y = 0; y < 268; ++y)
    for (int x = 0; x < 240; ++x) back->image->row(y)[x] = static_cast<uint16_t>((x << 8) | y);
  KLCalculateScreenGeometryFor(240, 266);
  plat::PixelStore window(240, 266);
  // Columns stop at 239, so no back-buffer pixel is 0xFFFF and this value marks window pixels that
  // were not touched.
  window.fill(0xFFFF);
  plat::DrawContext dc = {0, &window, nullptr, 0};
  KLSetPaintDC(&dc);
  const KLRect rect = {16, 29, 16, 16};
  KLUpdateScreen(&rect);
  int changed = 0;
  for (int y = 0; y < 266; ++y) {
    for (int x = 0; x < 240; ++x) {
      const uint16_t v = window.row(y)[x];
      if (v == 0xFFFF) continue;
      ++changed;
      ASSERT_TRUE(x >= 21 && x < 43 && y >= 49 && y < 71) << x << "," << y;
      // Window pixel (x, y) shows logical pixel ((x + originX) * 2048 / scale, ...).
      const int lx = (x + 0) * 2048 / 2792;
      // Window row 49 gives 39 * 2048 / 2792 = 28, one above the rectangle's first row 29, because
      // both directions round down.
      const int ly = (y - 10) * 2048 / 2792;
      EXPECT_EQ(v, (lx << 8) | ly) << x << "," << y;
    }
  }
  // The loop skips untouched pixels, so only this count shows that the rectangle was filled
  // without gaps.
  EXPECT_EQ(changed, 22 * 22);
  KLSetPaintDC(nullptr);
}

TEST_F(ScreenTest, WholeScreenPresentsAndBorder) {
  ASSERT_EQ(KLCreateBackBuffer(240, 268), 0);
  KLFillPlane(120);
  plat::PixelStore window(128, 128);
  window.fill(0x1234);
  plat::DrawContext dc = {0, &window, nullptr, 0};
  KLSetPaintDC(&dc);
  KLCalculateScreenGeometryFor(128, 128);
  gKLScreen.borderColourIndex = 255;
  // The border goes first because it overlaps the image: its left part covers columns 0 and 1, and
  // the image, 125 wide from column 1, must then overwrite column 1.
  KLDrawScreenBorder();
  EXPECT_EQ(window.row(64)[0], 0);    // left border
  EXPECT_EQ(window.row(64)[127], 0);  // right border
  EXPECT_EQ(window.row(64)[64], 0x1234);
  KLUpdateScreen();
  EXPECT_EQ(window.row(0)[1], 0xFFE0);  // the image starts at -originX
  EXPECT_EQ(window.row(126)[125], 0xFFE0);
  EXPECT_EQ(window.row(127)[64], 0);  // bottom border line, below the 127 image lines
  EXPECT_EQ(window.row(64)[0], 0);
  EXPECT_EQ(window.row(64)[126], 0);
  // 1:1: the logical screen only, centred.
  plat::PixelStore tall(176, 200);
  tall.fill(0x1234);
  // The paint context is held by pointer, so changing its store redirects the next update without
  // another KLSetPaintDC.
  dc.store = &tall;
  KLCalculateScreenGeometryFor(176, 200);
  KLUpdateScreen();
  EXPECT_EQ(tall.row(9)[0], 0x1234);
  EXPECT_EQ(tall.row(10)[0], 0xFFE0);
  EXPECT_EQ(tall.row(189)[175], 0xFFE0);
  EXPECT_EQ(tall.row(190)[0], 0x1234);
  KLSetPaintDC(nullptr);
}

TEST_F(ScreenTest, ScreenModes) {
  // Depth decides here: 16 bits passes even at 1x1, while 8 bits fails at the full 176x180.
  EXPECT_EQ(KLScreenSupportsMode(16, 1, 1), 1);
  EXPECT_EQ(KLScreenSupportsMode(8, 176, 180), 0);
  EXPECT_EQ(KLSetScreenMode(8, 160, 160), kKLNoGraphicsMode);
  EXPECT_EQ(KLSetScreenMode(16, 160, 160), 0);
  EXPECT_EQ(KLGetScreenWidth(), 160);
  EXPECT_EQ(KLGetScreenHeight(), 160);
  EXPECT_EQ(gKLScreen.originY, -10);  // 160 lines in the 180 of the device
}

}  // namespace
}  // namespace velbrin::test
