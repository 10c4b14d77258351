// The palette rule, the nearest colour, fills of the drawing plane and the rectangle helpers.
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include "gfx/fills.h"
#include "gfx/pixels.h"
#include "gfx/rects.h"
#include "tests/gfx/gfx_fixture.h"

namespace velbrin::test {
namespace {

TEST(Palette, EntriesFollowTheRule) {
  // The entries below 215 fit one formula: 108 for the lower blue half, 18 per red step, 6 per
  // blue step and 1 per green step, each step taking 51 off 255. Index 123 is 108 + 2 * 6 + 3,
  // which gives red 255, green 102 and blue 0.
  struct Entry {
    int index, r, g, b;
  } entries[] = {{0, 255, 255, 255}, {5, 255, 0, 255},     {6, 255, 255, 204}, {18, 204, 255, 255},
                 {107, 0, 0, 153},   {108, 255, 255, 102}, {120, 255, 255, 0}, {123, 255, 102, 0},
                 {214, 0, 51, 0},    {225, 192, 192, 192}, {226, 128, 0, 0},   {229, 0, 128, 128},
                 {230, 0, 0, 1},     {254, 0, 0, 1},       {255, 0, 0, 0}};
  for (const Entry& e : entries)
    EXPECT_EQ(KLPaletteColour(static_cast<uint8_t>(e.index)), KLRGB(e.r, e.g, e.b)) << e.index;
  // Indexes 215 to 224 hold the multiples of 17 that are not also multiples of 51; the 51-step
  // entries already supply most of those greys.
  const int greys[10] = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(KLPaletteColour(static_cast<uint8_t>(215 + i)), KLRGB(greys[i], greys[i], greys[i]));
  EXPECT_EQ(KLPaletteColour565(120), 0xFFE0);
  EXPECT_EQ(KLPaletteColour565(123), plat::Rgb565(255, 102, 0));
  // The colour value keeps red in the low byte.
  EXPECT_EQ(KLRGB(1, 2, 3), 0x030201u);
}

TEST(Palette, NearestColour) {
  EXPECT_EQ(KLNearestColour(250, 250, 250), 0);
  // Black lies only one blue step from entry 230, yet the exact match at 255 has to win despite
  // its higher index.
  EXPECT_EQ(KLNearestColour(0, 0, 0), 255);
  EXPECT_EQ(KLNearestColour(255, 100, 2), 123);
  EXPECT_EQ(KLNearestColour(190, 190, 190), 225);
  // (0, 0, 1) is both 230 and 254; the lower index wins.
  EXPECT_EQ(KLNearestColour(0, 0, 2), 230);
  // With ties going to the lower index, this also proves that the first 230 entries are all
  // different. It stops there because a repeated colour such as 254 would come back as 230.
  for (int i = 0; i < 230; ++i) {
    const uint32_t c = KLPaletteColour(static_cast<uint8_t>(i));
    EXPECT_EQ(KLNearestColour(KLRed(c), KLGreen(c), KLBlue(c)), i);
  }
}

TEST(Rects, Helpers) {
  // The fields are x, y, width and height, and the far edges are exclusive: x runs from 10 to 14
  // and y from 20 to 23.
  const KLRect r = {10, 20, 5, 4};
  EXPECT_EQ(KLPointInRect(10, 20, r), 1);
  EXPECT_EQ(KLPointInRect(14, 23, r), 1);
  EXPECT_EQ(KLPointInRect(15, 20, r), 0);
  EXPECT_EQ(KLPointInRect(10, 24, r), 0);
  KLRect out;
  // The overlap spans x 12 to 15 and y 20 to 22, with the ends exclusive, so the width is 3.
  EXPECT_EQ(KLIntersectRect(r, {12, 18, 10, 4}, &out), 2);
  EXPECT_EQ(out.x, 12);
  EXPECT_EQ(out.y, 20);
  EXPECT_EQ(out.w, 3);
  EXPECT_EQ(KLIntersectRect(r, {15, 20, 5, 4}, &out), 0);  // touching only
  EXPECT_EQ(out.w, 0);
  KLSetRect(&out, 1, 2, 3, 4);
  KLRect copy;
  KLCopyRect(out, &copy);
  EXPECT_EQ(copy.h, 4);
}

using FillTest = GfxTest;

TEST_F(FillTest, FillsTheDrawingPlane) {
  KLPlane* plane = MakeTarget(2001, 6, 4, 0, true);
  KLFillPlane(120);
  EXPECT_EQ(plane->image->row(3)[5], 0xFFE0);
  // The rectangle would reach x 9 and y 7, so on a 6x4 plane only columns 4 and 5 of rows 2 and 3
  // turn black. The two checks after the first look just above and just left of it.
  KLFillRect(255, {4, 2, 5, 5});  // clipped to the plane
  EXPECT_EQ(plane->image->row(2)[4], 0);
  EXPECT_EQ(plane->image->row(1)[4], 0xFFE0);
  EXPECT_EQ(plane->image->row(3)[3], 0xFFE0);
  KLFillPlaneRGB(KLRGB(0, 0, 255));
  EXPECT_EQ(plane->image->row(0)[0], 0x001F);
  // The second argument 1 picks the mask in place of the image, which must keep its blue.
  KLFillPlaneValue(0x1234, 1);
  EXPECT_EQ(plane->mask->row(3)[5], 0x1234);
  EXPECT_EQ(plane->image->row(0)[0], 0x001F);
}

TEST_F(FillTest, LowLevelFillPaths) {
  KLPlane* plane = MakeTarget(2001, 8, 2, 0);
  // The third and fourth arguments are the exclusive right and bottom edges, not a size: columns 2
  // to 5 are filled and column 6 stays 0.
  KLLLFill16BPP(2, 0, 6, 1, 0xABCD, 0, 256);  // even start and width
  // Starts on an odd column and covers three pixels, the counterpart of the even case above.
  KLLLFill16BPP(1, 1, 4, 2, 0x1111, 0, 256);
  EXPECT_EQ(plane->image->row(0)[1], 0);
  EXPECT_EQ(plane->image->row(0)[2], 0xABCD);
  EXPECT_EQ(plane->image->row(0)[5], 0xABCD);
  EXPECT_EQ(plane->image->row(0)[6], 0);
  EXPECT_EQ(plane->image->row(1)[1], 0x1111);
  EXPECT_EQ(plane->image->row(1)[4], 0);
  plane->image->fill((20 << 11) | (10 << 5) | 5);
  // With 0x4000 the pixel takes red 31 from the colour and keeps the background's green 10 and
  // blue 5, where a plain fill would clear them.
  KLLLFill16BPP(0, 0, 1, 1, 31 << 11, 0x4000, 256);
  // 128 of 256 mixes black in by half: 20, 10 and 5 become 10, 5 and 2, the last one rounded down.
  KLLLFill16BPP(1, 0, 2, 1, 0, 0, 128);
  EXPECT_EQ(plane->image->row(0)[0], (31 << 11) | (10 << 5) | 5);
  EXPECT_EQ(plane->image->row(0)[1], (10 << 11) | (5 << 5) | 2);
  KLLLFill16BPP(-5, -5, 100, 100, 7, 0, 256);  // kept inside the plane
  EXPECT_EQ(plane->image->row(1)[7], 7);
}

TEST_F(FillTest, PixelsAtEightAndTwoBits) {
  KLPlane* plane = MakeTarget(2001, 8, 2, 0);
  KLSetPixel(3, 1, 0x4321);
  EXPECT_EQ(plane->image->row(1)[3], 0x4321);
  KLSetPixel(8, 0, 1);               // outside: nothing
  KLDrawLine8BPP(0, 0, 2, 0, 0x7F);  // bytes 0..2 of row 0
  // This pointer views the image's 16-bit words as bytes and is read again after the fill below,
  // so it relies on the fill keeping the same storage.
  const auto* bytes = reinterpret_cast<const uint8_t*>(plane->image->row(0));
  EXPECT_EQ(bytes[0], 0x7F);
  EXPECT_EQ(bytes[2], 0x7F);
  EXPECT_EQ(bytes[3], 0);
  plane->image->fill(0);
  // Four pixels share a byte with the first in the top two bits, so value 3 at pixel 1 is 3 << 4,
  // or 0x30.
  KLDrawLine2BPP(1, 0, 1, 1, 3);  // a vertical line of 2-bit pixel 1
  EXPECT_EQ(bytes[0], 0x30);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(plane->image->row(1))[0], 0x30);
  // The depth decides how KLGetPixel and KLFillPlaneValue read the same storage. At 8 bits, pixel
  // 0 is the whole byte left by the 2-bit line.
  gKLGraphics.depth = 8;
  EXPECT_EQ(KLGetPixel(2001, 0, 0), 0x30);
  KLFillPlaneValue(0xAB, 0);
  EXPECT_EQ(plane->image->row(1)[7], 0xABAB);
  gKLGraphics.depth = 2;
  // The 2-bit value 10 repeated eight times fills a word with 0xAAAA.
  KLFillPlaneValue(2, 0);
  EXPECT_EQ(plane->image->row(0)[0], 0xAAAA);
  EXPECT_EQ(KLGetPixel(2001, 5, 1), 2);
  // The depth is global state, so the test puts it back to 16 bits before ending.
  gKLGraphics.depth = 16;
}

}  // namespace
}  // namespace velbrin::test
