// Planes from "aPLN" resources: the three encodings, transparency, the loader's fall-back from a
// missing bitmap, and refusal of malformed resources.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/byte_order.h"
#include "gfx/jpeg.h"
#include "gfx/pln.h"
#include "tests/gfx/image_fixture.h"
#include "tests/gfx/jpeg_test_pictures.h"
#include "tools/klpack/compressor.h"
#include "tools/klpack/jpeg_scan.h"
#include "tools/klpack/resources.h"

namespace velbrin::test {
namespace {

// An "aPLN" header of length `header` (at least 17).
std::vector<uint8_t> PlnHeader(size_t header, uint32_t dataLength, int16_t width, int16_t height, uint8_t flags,
                               uint8_t transparentIndex, uint8_t entries) {
  // The malformed-resource test further down overwrites these fields by byte offset, so their
  // order and width are fixed: header length at 0, data length at 6 to 9, width at 10, height at
  // 12, flags at 14, transparent index at 15 and palette entries at 16.
  std::vector<uint8_t> v;
  KLAppendLE16(v, static_cast<uint32_t>(header));
  KLAppendLE16(v, 0xAAAA);  // not read
  KLAppendLE16(v, 0xAAAA);
  KLAppendLE16(v, dataLength & 0xFFFF);
  KLAppendLE16(v, dataLength >> 16);
  KLAppendLE16(v, static_cast<uint16_t>(width));
  KLAppendLE16(v, static_cast<uint16_t>(height));
  v.push_back(flags);
  v.push_back(transparentIndex);
  v.push_back(entries);
  // The named fields fill 17 bytes, so a longer header gains filler that a reader must skip by the
  // stated length; a shorter one would cut fields off here.
  v.resize(header, 0x55);
  return v;
}

std::vector<uint8_t> PalettisedTwoByOne() {
  // Indices (7, 3), transparent index 7, eight palette entries; a longer header than needed.
  std::vector<uint8_t> v = PlnHeader(20, 0, 2, 1, (2 << 1) | 1, 7, 8);
  // Each entry differs, so a wrong index shows up in the pixel: entry 3 is 0x3021 and the
  // transparent entry 7 is 0x7021.
  for (int i = 0; i < 8; ++i) KLAppendLE16(v, 0x1000u * static_cast<uint32_t>(i) + 0x21);
  // The packed indices follow the palette directly, at offset 20 + 2 * 8 = 36.
  const std::vector<uint8_t> block = klpack::Compress(std::vector<uint8_t>{7, 3});
  v.insert(v.end(), block.begin(), block.end());
  return v;
}

klpack::Picture Art(int width, int height) {
  return MakePicture(width, height, [](int x, int y) {
    // A disc around (6, 5): (9, 5) gives 9 and is a hole, (9, 6) gives 10 and is opaque. A 4 x 4
    // picture lies wholly outside it.
    const bool hole = (x - 6) * (x - 6) + (y - 5) * (y - 5) < 10;
    return Rgba{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), static_cast<uint8_t>((x + y) & 1 ? 255 : 0),
                static_cast<uint8_t>(hole ? 0 : 255)};
  });
}

std::vector<uint8_t> Written(const klpack::Picture& picture, klpack::PlaneEncoding encoding, int quality = 75) {
  std::string error;
  std::vector<uint8_t> pln = klpack::WritePlane(picture, encoding, quality, &error);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value; after a failure the caller receives an empty resource.
  EXPECT_FALSE(pln.empty()) << error;
  return pln;
}

class PlnTest : public ImageTest {};

TEST_F(PlnTest, PalettisedTransparentTwoByOne) {
  KLPlane plane{};
  ASSERT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, PalettisedTwoByOne()), 0);
  EXPECT_TRUE(plane.inUse);
  EXPECT_EQ(plane.width, 2);
  EXPECT_EQ(plane.height, 1);
  EXPECT_EQ(plane.rowWords, 2);
  ASSERT_NE(plane.mask, nullptr);
  // The transparent pixel is stored as 0, not as its palette colour 0x7021; the mask alone marks
  // it, with 0xFFFF for transparent and 0 for opaque.
  EXPECT_EQ(plane.image->row(0)[0], 0);
  EXPECT_EQ(plane.image->row(0)[1], 0x3021);  // palette[3]
  EXPECT_EQ(plane.mask->row(0)[0], 0xFFFF);
  EXPECT_EQ(plane.mask->row(0)[1], 0);
  EXPECT_EQ(plane.mask->height(), 2);  // a row more than the image
  KLReleasePlane(&plane);
}

TEST_F(PlnTest, KlpackPlanesLoadInEveryEncoding) {
  const klpack::Picture art = Art(13, 11);
  // One plane takes all three loads with no release between them, so each load also has to replace
  // what the previous one left.
  KLPlane plane{};
  ASSERT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, Written(art, klpack::PlaneEncoding::kPalettised)), 0);
  ASSERT_NE(plane.mask, nullptr);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 13; ++x) {
      const bool transparent = art.transparentAt(x, y);
      ASSERT_EQ(plane.mask->row(y)[x], transparent ? 0xFFFF : 0) << x << "," << y;
      ASSERT_EQ(plane.image->row(y)[x], transparent ? 0 : art.colourAt(x, y)) << x << "," << y;
    }
  }

  ASSERT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, Written(art, klpack::PlaneEncoding::kRaw)), 0);
  // The palettised load before this one left a mask, which must be gone now. The raw encoding does
  // not carry the holes, so the pixels below are compared with the picture's colours even inside
  // the disc.
  EXPECT_EQ(plane.mask, nullptr);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(plane.image->row(y)[x], art.colourAt(x, y));
  }

  // A JPEG plane holds what the decoder makes of the coded image.
  const std::vector<uint8_t> rgb = PhotoLikePicture(40, 30, 3);
  klpack::Picture photo = MakePicture(40, 30, [&](int x, int y) {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * 40 + x) * 3];
    return Rgba{p[0], p[1], p[2], 255};
  });
  std::string error;
  // The quality must equal the one passed to Written below. JPEG is lossy, so the expected pixels
  // come from decoding the same coded image, not from the source picture.
  const std::vector<uint8_t> coded = klpack::EncodeCodedImage(rgb.data(), 40, 30, 85, &error);
  std::vector<uint16_t> expected(40 * 30);
  ASSERT_EQ(KLDecodeJpeg(coded, expected), 0);
  ASSERT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, Written(photo, klpack::PlaneEncoding::kJpeg, 85)), 0);
  EXPECT_EQ(plane.width, 40);
  EXPECT_EQ(plane.height, 30);
  // Compares 1200 consecutive words, which also requires the rows of a plane 40 wide to follow
  // each other without padding.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), plane.image->bits()));
  KLReleasePlane(&plane);
}

TEST_F(PlnTest, RawWithTransparencyFlagGetsAnOpaqueMask) {
  // Flags of 1 set the transparency bit and leave the encoding at 0, raw; the data length is 3
  // pixels of 2 bytes. Raw pixels have no index to match against the transparent one, so no pixel
  // is masked.
  std::vector<uint8_t> v = PlnHeader(17, 6, 3, 1, 1, 0, 0);
  KLAppendLE16(v, 0x1234);
  KLAppendLE16(v, 0x5678);
  KLAppendLE16(v, 0x9ABC);
  KLPlane plane{};
  ASSERT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, v), 0);
  EXPECT_EQ(plane.image->row(0)[2], 0x9ABC);
  ASSERT_NE(plane.mask, nullptr);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(plane.mask->row(0)[x], 0);
  KLReleasePlane(&plane);
}

TEST_F(PlnTest, LoadPlaneFallsBackToThePlnResource) {
  // Slot 10 has no bitmap; at depth 16 and width 176 its "aPLN" id is 10 + 1024 + 2048.
  const std::vector<uint8_t> pln = Written(Art(13, 11), klpack::PlaneEncoding::kPalettised);
  EXPECT_EQ(KLLoadPlane(2010), kKLNoResource);
  plat::AddResource("aPLN", 3082, pln);
  ASSERT_EQ(KLLoadPlane(2010 | kKLPlaneLoadFlag), 0);
  KLPlane* plane = KLGetPlane(2010);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(plane->width, 13);
  EXPECT_NE(plane->mask, nullptr);
  EXPECT_EQ(KLDeletePlane(2010), 0);

  // Under a graphics mode the "aGML" table names the resource.
  std::string error;
  // The record sends slot 10 under mode 5 to resource 777, which does not exist until it is added
  // below.
  plat::AddResource("aGML", 0, klpack::WriteModeTable(std::vector<klpack::ModeRecord>{{5, "aPLN", 10, 777}}, &error));
  KLSetGraphicsMode(5);
  // Resource 3082 is still present, so this refusal shows that a graphics mode does not fall back
  // to the id made from depth and width.
  EXPECT_EQ(KLLoadPlane(2010), kKLNoResource);
  plat::AddResource("aPLN", 777, Written(Art(4, 4), klpack::PlaneEncoding::kRaw));
  ASSERT_EQ(KLLoadPlane(2010), 0);
  EXPECT_EQ(KLGetPlane(2010)->width, 4);
  // The table has no record for mode 6, nor for slot 11.
  KLSetGraphicsMode(6);
  EXPECT_EQ(KLLoadPlaneFromResource(KLGetPlane(11, true), 11, false), -1);
}

TEST_F(PlnTest, OtherDepthsCreateNothing) {
  // The resource is the one that loads in the first test, so the depth is the only reason for
  // refusing it.
  gKLGraphics.depth = 8;
  KLPlane plane{};
  EXPECT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, PalettisedTwoByOne()), kKLPlnWrongDepth);
  EXPECT_FALSE(plane.inUse);
  EXPECT_EQ(plane.image, nullptr);
}

TEST_F(PlnTest, RefusesMalformedResourcesAndKeepsThePlane) {
  const std::vector<uint8_t> valid = PalettisedTwoByOne();
  DamagedResources damaged;
  damaged.Add("header length below the fields", valid, [](auto& v) { v[0] = 16; });
  // States a header of 0x7FFF = 32767 bytes, far more than the resource holds.
  damaged.Add("header length past the end", valid, [](auto& v) {
    v[0] = 0xFF;
    v[1] = 0x7F;
  });
  damaged.Add("zero width", valid, [](auto& v) { v[10] = 0; });
  // 0xFFFF reads as -1 in the signed height field.
  damaged.Add("negative height", valid, [](auto& v) {
    v[12] = 0xFF;
    v[13] = 0xFF;
  });
  damaged.Add("palette past the end", valid, [](auto& v) { v[16] = 200; });
  damaged.Add("index beyond the palette", valid, [](auto& v) { v[16] = 5; });
  // The block still unpacks to two indices while the plane now needs three.
  damaged.Add("fewer indices than pixels", valid, [](auto& v) {
    v[11] = 0;
    v[10] = 3;
  });
  std::vector<uint8_t> raw = PlnHeader(17, 8, 2, 2, 0, 0, 0);
  raw.resize(raw.size() + 8, 0x11);
  damaged.Add("raw data length past the end", raw, [](auto& v) { v[6] = 9; });
  // A 1 x 1 plane takes 2 bytes, but 8 are declared and present.
  damaged.Add("raw data longer than the plane", raw, [](auto& v) {
    v[6] = 8;
    v[10] = 1;
    v[12] = 1;
  });
  // Added to the 17-byte header in 32 bits, 0xFFFFFFFF wraps to 16, which a bounds check on the
  // plain sum would accept.
  damaged.Add("raw data length that wraps", raw, [](auto& v) { v[6] = v[7] = v[8] = v[9] = 0xFF; });
  const std::vector<uint8_t> jpeg = Written(Art(20, 18), klpack::PlaneEncoding::kJpeg);
  // Offset 17 is the low byte of the coded image's own width. Widths 20 and 21 both need two
  // 16-pixel units, so the scan is long enough and only the comparison with the plane's size can
  // refuse it.
  damaged.Add("coded image larger than the plane", jpeg, [](auto& v) { v[17] = 21; });
  damaged.Add("coded data length past the end", jpeg, [](auto& v) { v[6] = static_cast<uint8_t>(v[6] + 1); });
  // Only the declared length shrinks; the bytes stay in the resource, so the decoder must stop at
  // the length it is given rather than at the resource's end.
  damaged.Add("JPEG coded data cut short", jpeg, [](auto& v) {
    const uint32_t shorter = (v[6] | (v[7] << 8)) - 10u;
    v[6] = static_cast<uint8_t>(shorter);
    v[7] = static_cast<uint8_t>(shorter >> 8);
  });
  // Small resources that describe large planes: refused before anything is allocated for them.
  auto setSize = [](std::vector<uint8_t>& v, uint16_t width, uint16_t height) {
    v[10] = static_cast<uint8_t>(width);
    v[11] = static_cast<uint8_t>(width >> 8);
    v[12] = static_cast<uint8_t>(height);
    v[13] = static_cast<uint8_t>(height >> 8);
  };
  // At 2 bytes a pixel this header of 17 bytes asks for about 2 GB.
  damaged.Add("raw plane beyond the ceiling", PlnHeader(17, 0, 0, 0, 0, 0, 0),
              [&](auto& v) { setSize(v, 32767, 32767); });
  damaged.Add("palettised block declaring more than its actions make", valid, [&](auto& v) {
    setSize(v, 4096, 4096);
    // An entry count of 0 stands for 256, so the palette's size cannot be taken from the byte
    // alone. Here the block starts at 20 + 2 * 8 = 36.
    const size_t block = (v[0] | (v[1] << 8)) + 2u * (v[16] ? v[16] : 256);
    const uint32_t declared = 4096u * 4096u;
    // Makes the block's declared size agree with the plane's 16777216 indices, so a comparison of
    // those two numbers passes and only the block's contents reveal the shortfall.
    for (int i = 0; i < 4; ++i) v[block + 8 + i] = static_cast<uint8_t>(declared >> (8 * i));
  });
  damaged.Add("coded image too short for its units", jpeg, [&](auto& v) {
    setSize(v, 4096, 4096);
    // A JPEG plane has no palette, so its coded image starts right after the header. Both sizes
    // are raised together to keep them equal; 256 x 256 units would need at least 6 + 4 * 65536 =
    // 262150 bytes.
    const size_t coded = v[0] | (v[1] << 8);
    v[coded] = 0x00;  // 4096 x 4096 in the coded header
    v[coded + 1] = 0x10;
    v[coded + 2] = 0x00;
    v[coded + 3] = 0x10;
  });
  // Every truncation of the three kinds.
  damaged.AddEveryTruncation(valid);
  damaged.AddEveryTruncation(raw);
  damaged.AddEveryTruncation(jpeg);

  KLPlane plane{};
  ASSERT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, Written(Art(5, 4), klpack::PlaneEncoding::kRaw)), 0);
  // A refused load must leave the plane as it was, down to the same store. All cases run on this
  // one plane, so damage done by one would also show in those after it.
  plat::PixelStore* image = plane.image;
  const uint16_t first = image->row(0)[0];
  for (const DamagedResource& c : damaged.list()) {
    EXPECT_EQ(KLLoadPlaneFromPLNMemPtr(&plane, c.resource), kKLBadResource) << c.what;
    ASSERT_EQ(plane.image, image) << c.what;
    ASSERT_EQ(plane.width, 5);
    ASSERT_EQ(plane.image->row(0)[0], first);
  }
  KLReleasePlane(&plane);
}

TEST_F(PlnTest, PlanesStopAtTheCeiling) {
  KLPlane plane{};
  EXPECT_EQ(KLCreatePlaneStores(&plane, kKLPlaneMaxSide, 2, true), 0);
  EXPECT_EQ(KLCreatePlaneStores(&plane, kKLPlaneMaxSide + 1, 2, true), kKLNoStore);
  EXPECT_EQ(KLCreatePlaneStores(&plane, 2, kKLPlaneMaxSide + 1, false), kKLNoStore);
  // The first call succeeded and made stores, so a refused creation does not keep them, unlike a
  // refused load, which leaves the old plane in place.
  EXPECT_EQ(plane.image, nullptr);
  KLReleasePlane(&plane);
}

// Six bytes of header cannot ask the decoder for a picture of 65535 x 65535.
TEST(JpegSize, DataTooShortForItsUnitsIsRefused) {
  EXPECT_EQ(KLJpegLeastCodedSize(16, 16), 6u + 4u);
  // Six header bytes and at least four for each 16 x 16 unit, with partial units counted whole: 17
  // x 33 takes 2 x 3 units, so 30 bytes.
  EXPECT_EQ(KLJpegLeastCodedSize(17, 33), 6u + 4u * 2u * 3u);
  const std::vector<uint8_t> header = {0xFF, 0xFF, 0xFF, 0xFF, 50, 0};
  std::vector<uint16_t> pixels(4);
  EXPECT_LT(KLDecodeJpeg(header, pixels), 0);
}

}  // namespace
}  // namespace velbrin::test
