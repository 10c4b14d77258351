// Plane ids and slots, loading from bitmap resources, the copy clip and masked copies.
#include "gfx/planes.h"

#include <gtest/gtest.h>

#include "gfx/bitmap.h"
#include "platform/plat_resources.h"
#include "tests/gfx/gfx_fixture.h"

namespace velbrin::test {
namespace {

using PlaneTest = GfxTest;

// A plane can be named by its bare slot number or by 2000 plus the slot. The 0x4000 bit does not
// take part in the slot, so 2003 with that bit set is still slot 3.
TEST_F(PlaneTest, IdsNameSlotsAndOutOfTableIdsAreRefused) {
  EXPECT_EQ(KLPlaneSlot(2000), 0);
  EXPECT_EQ(KLPlaneSlot(0), 0);
  EXPECT_EQ(KLPlaneSlot(2003), 3);
  EXPECT_EQ(KLPlaneSlot(2003 | 0x4000), 3);
  ASSERT_EQ(KLCreatePlane(2003, 8, 4, false), 0);
  EXPECT_EQ(KLGetPlane(3), KLGetPlane(2003));
  EXPECT_EQ(KLGetPlane(3)->width, 8);
  EXPECT_EQ(KLGetPlane(3)->rowWords, 8);
  EXPECT_EQ(KLGetPlane(4), nullptr);  // unused slot
  // With true as the second argument the slot itself is wanted, used or not, so an empty slot in
  // the table gives a pointer instead of null.
  EXPECT_NE(KLGetPlane(4, true), nullptr);
  // The ids sit just outside both ranges: 32 and 2032 are one past the last slot, 31, in each
  // form, 1999 is one below the first resource id, and 65535 is the largest value the type holds.
  // Even the call that accepts unused slots must give null here.
  for (uint16_t id : {uint16_t{32}, uint16_t{2032}, uint16_t{65535}, uint16_t{1999}}) {
    EXPECT_EQ(KLGetPlane(id, true), nullptr) << id;
    EXPECT_EQ(KLCreatePlane(id, 4, 4, false), kKLNoSuchPlane) << id;
    EXPECT_EQ(KLLoadPlane(id), kKLNoSuchPlane) << id;
  }
  EXPECT_EQ(KLDeletePlane(2004), kKLNoSuchPlane);  // nothing in use there
  EXPECT_EQ(KLDeletePlane(2003), 0);
  EXPECT_EQ(KLGetPlane(2005), nullptr);  // the work plane: the program ships no bitmap for it
}

// Creating a plane in a slot already in use replaces it whole: the new size applies, and the old
// mask goes too when none is asked for. A width of 0 gives kKLNoStore and leaves the slot unused.
TEST_F(PlaneTest, CreateReplacesAndFailsCleanly) {
  ASSERT_EQ(KLCreatePlane(2001, 10, 10, true), 0);
  ASSERT_NE(KLGetPlane(2001)->mask, nullptr);
  ASSERT_EQ(KLCreatePlane(2001, 20, 5, false), 0);
  EXPECT_EQ(KLGetPlane(2001)->width, 20);
  EXPECT_EQ(KLGetPlane(2001)->mask, nullptr);
  EXPECT_EQ(KLCreatePlane(2002, 0, 5, false), kKLNoStore);
  EXPECT_EQ(KLGetPlane(2002), nullptr);
}

TEST_F(PlaneTest, LoadsBitmapWithMaskAndSecondLoadKeepsIt) {
  plat::AddResource("BITMAP", 2000, MakeBmp24(3, 2, [](int x, int y) { return Rgb{x * 100, y * 255, 7}; }));
  // The mask belongs to the image by number, 200 above it: 2200 goes with 2000. It is white in
  // column 1 only, and white becomes 0xFFFF in the loaded mask.
  plat::AddResource("BITMAP", 2200, MakeBmp24(3, 2, [](int x, int) {
                      return x == 1 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
                    }));
  ASSERT_EQ(KLLoadPlane(2000), 0);
  KLPlane* plane = KLGetPlane(2000);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->width, 3);
  EXPECT_EQ(plane->height, 2);
  // 24-bit colours lose their low bits; rows come out top-down.
  EXPECT_EQ(KLGetPixel(2000, 2, 1), plat::Rgb565(200, 255, 7));
  EXPECT_EQ(KLGetPixel(2000, 1, 0), plat::Rgb565(100, 0, 0));
  ASSERT_NE(plane->mask, nullptr);
  EXPECT_EQ(plane->mask->row(0)[1], 0xFFFF);
  EXPECT_EQ(plane->mask->row(1)[0], 0);
  // The pointer is kept to show that loading a plane already present succeeds without replacing
  // its pixel store, so pointers held by callers stay good.
  plat::PixelStore* image = plane->image;
  EXPECT_EQ(KLLoadPlane(2000), 0);
  EXPECT_EQ(KLGetPlane(2000)->image, image);
  EXPECT_EQ(KLGetPixel(2000, 3, 0), 0);  // outside the plane
}

TEST_F(PlaneTest, BitmapFormatsAndBrokenResources) {
  // The four pixels are all different, 0x1234 to 0x1237, so swapped columns or flipped rows would
  // show. At x = 1, y = 1 the value is 0x1234 + 1 + 2 = 0x1237.
  const auto bmp = MakeBmp565TopDown(2, 2, [](int x, int y) { return static_cast<uint16_t>(0x1234 + x + 2 * y); });
  plat::PixelStore store(2, 2);
  ASSERT_EQ(KLConvertBitmap(bmp, &store), 0);
  EXPECT_EQ(store.row(0)[0], 0x1234);
  EXPECT_EQ(store.row(1)[1], 0x1237);
  // Cut short, or rows that reach past the end: refused, nothing read outside.
  for (size_t size : {size_t{10}, size_t{60}, bmp.size() - 1}) {
    const std::vector<uint8_t> cut(bmp.begin(), bmp.begin() + static_cast<long>(size));
    EXPECT_EQ(KLConvertBitmap(cut, &store), kKLBadBitmap) << size;
  }
  // A mask of another size than its image is refused with the plane left empty.
  plat::AddResource("BITMAP", 2001, MakeBmp24(4, 4, [](int, int) { return Rgb{1, 2, 3}; }));
  plat::AddResource("BITMAP", 2201, MakeBmp24(4, 3, [](int, int) { return Rgb{0, 0, 0}; }));
  EXPECT_EQ(KLLoadPlane(2001), kKLBadBitmap);
  EXPECT_EQ(KLGetPlane(2001), nullptr);
}

TEST_F(PlaneTest, LoadAllPlanesSkipsSlotsWithoutResources) {
  // Slots past the game's own art, so that no shipped mask pairs with these images.
  plat::AddResource("BITMAP", 2008, MakeBmp24(5, 5, [](int, int) { return Rgb{0, 0, 0}; }));
  plat::AddResource("BITMAP", 2009, MakeBmp24(6, 6, [](int, int) { return Rgb{0, 0, 0}; }));
  // A slot without a bitmap does not make the whole load fail, while asking for one such plane by
  // id, as with 2010 below, gives kKLNoResource.
  EXPECT_EQ(KLLoadAllPlanes(), 0);
  EXPECT_NE(KLGetPlane(2008), nullptr);
  EXPECT_NE(KLGetPlane(2009), nullptr);
  EXPECT_EQ(KLGetPlane(2005), nullptr);  // the work plane: the program ships no bitmap for it
  EXPECT_EQ(KLLoadPlane(2010), kKLNoResource);
}

// One copy rectangle before and after clipping. The result is 0 when nothing is left to copy and 2
// when the rectangle lies well inside both planes. It is 1 when an edge had to be dealt with, even
// if the numbers come out unchanged, as for 160 + 16 = 176.
struct ClipCase {
  const char* name;
  int16_t sx, sy, dx, dy, w, h;
  int result;
  int16_t csx, csy, cdx, cdy, cw, ch;
};

TEST_F(PlaneTest, ClipCopySteps) {
  // Clipping needs the planes' sizes alone, so the image and mask pointers can be null.
  KLPlane source = {1, 32, 32, 32, nullptr, nullptr, 0};
  KLPlane dest = {1, 176, 180, 176, nullptr, nullptr, 0};
  // Cutting one side moves the other along. A destination x of -5 becomes 0, the source x becomes
  // 5 and the width 16 - 5 = 11. A source at -3,-2 moves the destination from 10,10 to 13,12 and
  // leaves 13 by 14. At 170,175 there is room for 176 - 170 = 6 columns and 180 - 175 = 5 rows.
  const ClipCase cases[] = {
      {"negative destination", 0, 0, -5, 0, 16, 16, 1, 5, 0, 0, 0, 11, 16},
      {"inside", 2, 2, 10, 10, 16, 16, 2, 2, 2, 10, 10, 16, 16},
      {"ends at the right edge exactly", 0, 0, 160, 0, 16, 16, 1, 0, 0, 160, 0, 16, 16},
      {"ends at the source's bottom exactly", 0, 16, 0, 0, 16, 16, 1, 0, 16, 0, 0, 16, 16},
      {"starts at the destination's width", 0, 0, 176, 0, 16, 16, 0, 0, 0, 176, 0, 16, 16},
      {"left of the destination", 0, 0, -17, 0, 16, 16, 0, 0, 0, -17, 0, 16, 16},
      {"below the source", 0, 32, 0, 0, 16, 16, 0, 0, 32, 0, 0, 16, 16},
      {"negative source", -3, -2, 10, 10, 16, 16, 1, 0, 0, 13, 12, 13, 14},
      {"wider than the destination", 0, 0, 170, 175, 16, 16, 1, 0, 0, 170, 175, 6, 5},
  };
  for (const ClipCase& c : cases) {
    // KLClipCopy rewrites its arguments through the pointers, so each case is copied into locals
    // first.
    int16_t sx = c.sx, sy = c.sy, dx = c.dx, dy = c.dy, w = c.w, h = c.h;
    ASSERT_EQ(KLClipCopy(&source, &dest, &sx, &sy, &dx, &dy, &w, &h), c.result) << c.name;
    // When nothing is to be copied the rectangle has no meaning afterwards, so the last six
    // numbers of such a case are not checked.
    if (c.result == 0) continue;
    EXPECT_EQ(sx, c.csx) << c.name;
    EXPECT_EQ(sy, c.csy) << c.name;
    EXPECT_EQ(dx, c.cdx) << c.name;
    EXPECT_EQ(dy, c.cdy) << c.name;
    EXPECT_EQ(w, c.cw) << c.name;
    EXPECT_EQ(h, c.ch) << c.name;
  }
}

TEST_F(PlaneTest, CopyAtNegativeDestinationDrawsTheRightColumns) {
  ASSERT_EQ(KLCreatePlane(2001, 16, 1, false), 0);
  for (int x = 0; x < 16; ++x) KLGetPlane(2001)->image->row(0)[x] = static_cast<uint16_t>(100 + x);
  KLPlane* target = MakeTarget(2002, 20, 1, 0);
  EXPECT_EQ(KLDrawPlaneRect(2001, 0, 0, -5, 0, 16, 1), 0);
  // Each source pixel holds 100 plus its column. Five columns fall off the left, so target column
  // 0 shows source column 5, which is 105, and column 10 shows the last one, 115. Column 11 must
  // still hold the fill value.
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(target->image->row(0)[x], 105 + x) << x;
  EXPECT_EQ(target->image->row(0)[11], 0);
  EXPECT_EQ(KLDrawPlaneRect(2009, 0, 0, 0, 0, 1, 1), kKLNoSuchPlane);
  EXPECT_EQ(KLSpriteDraw(nullptr, 0, 0, 0, 0, 1, 1), kKLNoSuchPlane);
}

TEST_F(PlaneTest, MaskedCopyKeepsBackgroundUnderWhite) {
  ASSERT_EQ(KLCreatePlane(2001, 4, 1, true), 0);
  KLPlane* sprite = KLGetPlane(2001);
  // Mask bits that are set keep the target and clear bits take the sprite, bit by bit. For 0x00FF
  // that gives 0xF800 from the sprite and 0x001F from the target, together 0xF81F.
  const uint16_t masks[4] = {0x0000, 0xFFFF, 0x0000, 0x00FF};
  for (int x = 0; x < 4; ++x) {
    sprite->image->row(0)[x] = 0xF800;
    sprite->mask->row(0)[x] = masks[x];
  }
  KLPlane* target = MakeTarget(2002, 4, 1, 0x001F);
  ASSERT_EQ(KLDrawPlane(2001), 0);
  const uint16_t* row = target->image->row(0);
  EXPECT_EQ(row[0], 0xF800);
  EXPECT_EQ(row[1], 0x001F);
  EXPECT_EQ(row[2], 0xF800);
  EXPECT_EQ(row[3], (0xF800 & ~0x00FF) | (0x001F & 0x00FF));  // intermediate masks mix bitwise
}

TEST_F(PlaneTest, DrawingPlaneFollowsDrawToAndBackBuffer) {
  ASSERT_EQ(KLCreateBackBuffer(240, 268), 0);
  EXPECT_EQ(KLGetDrawingPlane(), KLGetBackBuffer());
  EXPECT_EQ(KLGetDrawingDC()->store, KLGetBackBuffer()->image);
  ASSERT_EQ(KLCreatePlane(2005, 8, 8, false), 0);
  // No plane 2006 exists, so the call is refused and drawing must stay on the back buffer instead
  // of being left without a target.
  EXPECT_EQ(KLDrawToPlane(2006), kKLNoSuchPlane);
  EXPECT_EQ(KLGetDrawingPlane(), KLGetBackBuffer());
  EXPECT_EQ(KLDrawToPlane(2005), 0);
  EXPECT_EQ(KLGetDrawingDC()->store, KLGetPlane(2005)->image);
  KLDrawToScreen();
  EXPECT_EQ(KLGetDrawingPlane(), KLGetBackBuffer());
}

TEST_F(PlaneTest, OffsetCopyClampsChannels) {
  ASSERT_EQ(KLCreatePlane(2001, 2, 1, true), 0);
  KLPlane* sprite = KLGetPlane(2001);
  // Both pixels have the same colour, so that only the mask can make their results differ. The
  // channel values are multiples of 8 and pass through 5-6-5 unchanged.
  sprite->image->row(0)[0] = plat::Rgb565(248, 8, 128);
  sprite->image->row(0)[1] = plat::Rgb565(248, 8, 128);
  sprite->mask->row(0)[0] = 1;  // nonzero is opaque for this copy
  sprite->mask->row(0)[1] = 0;
  KLPlane* target = MakeTarget(2002, 2, 1, 0);
  // The offsets are added per channel and held to 0..255: 248 + 100 stops at 255, 8 - 100 stops at
  // 0, and 128 + 8 gives 136.
  ASSERT_EQ(KLSpriteDrawOffset(sprite, 0, 0, 0, 0, 2, 1, 100, -100, 8), 0);
  EXPECT_EQ(target->image->row(0)[0], plat::Rgb565(255, 0, 136));
  EXPECT_EQ(target->image->row(0)[1], 0);
}

}  // namespace
}  // namespace velbrin::test
