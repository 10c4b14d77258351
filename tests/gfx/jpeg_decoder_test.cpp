// The JPEG-coded image decoder: quality tables, unit layout and cropping, hand-made scans, and
// refusal of malformed data.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gfx/jpeg.h"
#include "gfx/jpeg_tables.h"
#include "tests/gfx/jpeg_scan_writer.h"
#include "tests/gfx/jpeg_test_pictures.h"
#include "tools/klpack/jpeg_scan.h"

namespace {

using velbrin::test::ScanWriter;

std::vector<uint8_t> Header(int width, int height, int quality) {
  return {static_cast<uint8_t>(width),       static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
          static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(quality),    static_cast<uint8_t>(quality >> 8)};
}

std::vector<uint8_t> GreyImage(int width, int height) {
  ScanWriter scan;
  const int units = ((width + 15) / 16) * ((height + 15) / 16);
  for (int u = 0; u < units; ++u) {
    for (int b = 0; b < 6; ++b) scan.emptyBlock(b >= 4);
  }
  std::vector<uint8_t> coded = Header(width, height, 75);
  const std::vector<uint8_t> data = scan.finish();
  coded.insert(coded.end(), data.begin(), data.end());
  return coded;
}

std::vector<uint8_t> CodedPicture(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
  std::string error;
  std::vector<uint8_t> coded = klpack::EncodeCodedImage(rgb.data(), width, height, quality, &error);
  EXPECT_FALSE(coded.empty()) << error;
  return coded;
}

TEST(JpegTables, QualityScaling) {
  uint16_t table[64];
  KLJpegQuantTable(50, false, table);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(table[i], kKLJpegLuminanceQuant[i]);
  KLJpegQuantTable(50, true, table);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(table[i], kKLJpegChrominanceQuant[i]);
  for (int chroma = 0; chroma < 2; ++chroma) {
    KLJpegQuantTable(100, chroma, table);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(table[i], 1);
  }
  // Quality 1 scales by 5000 % and clamps at 255; outside 1..100 the quality is clamped.
  KLJpegQuantTable(1, false, table);
  EXPECT_EQ(table[0], 255);
  EXPECT_EQ(table[2], 255);  // 10 * 50
  uint16_t clamped[64];
  KLJpegQuantTable(0, false, clamped);
  EXPECT_TRUE(std::equal(table, table + 64, clamped));
  KLJpegQuantTable(250, false, clamped);
  EXPECT_TRUE(std::all_of(clamped, clamped + 64, [](uint16_t v) { return v == 1; }));
  // Quality 75: scale 50 %, rounded: 16 -> 8, 11 -> 6 (5.5 rounds up), 99 -> 50.
  KLJpegQuantTable(75, false, table);
  EXPECT_EQ(table[0], 8);
  EXPECT_EQ(table[1], 6);
  KLJpegQuantTable(75, true, table);
  EXPECT_EQ(table[63], 50);
}

TEST(JpegTables, MultipliersCarryTheTransformScale) {
  int32_t m[64];
  KLJpegBuildMultipliers(50, false, m);
  EXPECT_EQ(m[0], 64);                         // 16 * 16384 / 4096
  EXPECT_EQ(m[9], (12 * 31521 + 2048) >> 12);  // row 1, column 1
  EXPECT_EQ(m[63], (99 * 1247 + 2048) >> 12);
  KLJpegBuildMultipliers(100, true, m);
  EXPECT_EQ(m[0], 4);
  EXPECT_EQ(m[63], 0);  // 1247 / 4096 rounds to 0
  // The scale table is 16384 a(u) a(v): symmetric, with a(0) = 1.
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) EXPECT_EQ(kKLJpegAanScales[u * 8 + v], kKLJpegAanScales[v * 8 + u]);
  }
}

TEST(JpegTables, ZigzagVisitsEveryPositionAlongDiagonals) {
  std::vector<bool> seen(64, false);
  for (int k = 0; k < 64; ++k) {
    ASSERT_FALSE(seen[kKLJpegZigzag[k]]);
    seen[kKLJpegZigzag[k]] = true;
    if (k > 0) {
      const int a = kKLJpegZigzag[k - 1], b = kKLJpegZigzag[k];
      EXPECT_LE(std::abs(a % 8 - b % 8) + std::abs(a / 8 - b / 8), 2) << k;
    }
  }
}

TEST(JpegDecoder, EmptyBlocksDecodeToMidGrey) {
  const std::vector<uint8_t> coded = GreyImage(20, 18);
  std::vector<uint16_t> pixels(20 * 18, 0xDEAD);
  ASSERT_EQ(KLDecodeJpeg(coded, pixels), 0);
  // Y = Cb = Cr = 128: RGB (128, 128, 128).
  for (uint16_t p : pixels) ASSERT_EQ(p, 0x8410);
}

TEST(JpegDecoder, SeventeenSquareIsCroppedFromTwoByTwoUnits) {
  // A 32 x 32 picture's scan holds the same 2 x 2 units a 17 x 17 image needs; decoded as
  // 17 x 17 it must give the top-left corner of the 32 x 32 decode, and nothing beyond.
  const std::vector<uint8_t> rgb = velbrin::test::PhotoLikePicture(32, 32, 5);
  std::vector<uint8_t> coded = CodedPicture(rgb, 32, 32, 80);
  std::vector<uint16_t> full(32 * 32);
  ASSERT_EQ(KLDecodeJpeg(coded, full), 0);

  coded[0] = 17;
  coded[2] = 17;
  std::vector<uint16_t> cropped(17 * 17 + 8, 0xBEEF);
  ASSERT_EQ(KLDecodeJpeg(coded, std::span<uint16_t>(cropped.data(), 17 * 17)), 0);
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x) ASSERT_EQ(cropped[y * 17 + x], full[y * 32 + x]) << x << "," << y;
  }
  for (size_t i = 17 * 17; i < cropped.size(); ++i) EXPECT_EQ(cropped[i], 0xBEEF);
}

TEST(JpegDecoder, QualityOutsideTheRangeIsClamped) {
  const std::vector<uint8_t> rgb = velbrin::test::FlatArtPicture(24, 24);
  std::vector<uint8_t> coded = CodedPicture(rgb, 24, 24, 100);
  std::vector<uint16_t> expected(24 * 24), got(24 * 24);
  ASSERT_EQ(KLDecodeJpeg(coded, expected), 0);
  coded[4] = 0x2C;  // 300
  coded[5] = 0x01;
  ASSERT_EQ(KLDecodeJpeg(coded, got), 0);
  EXPECT_EQ(got, expected);
}

TEST(JpegDecoder, RefusesBadSizes) {
  std::vector<uint16_t> pixels(64);
  EXPECT_EQ(KLDecodeJpeg(GreyImage(0, 4), pixels), -1);
  std::vector<uint8_t> zeroHeight = GreyImage(4, 1);
  zeroHeight[2] = 0;
  EXPECT_EQ(KLDecodeJpeg(zeroHeight, pixels), -1);
  const std::vector<uint8_t> header = {8, 0};
  EXPECT_LT(KLDecodeJpeg(header, pixels), 0);
  // An output too small for the image is refused before anything is written.
  std::vector<uint16_t> small(9 * 7 - 1, 7);
  EXPECT_LT(KLDecodeJpeg(GreyImage(9, 7), small), 0);
  EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](uint16_t v) { return v == 7; }));
}

TEST(JpegDecoder, RefusesEveryTruncation) {
  const std::vector<uint8_t> rgb = velbrin::test::PhotoLikePicture(40, 24, 9);
  const std::vector<uint8_t> coded = CodedPicture(rgb, 40, 24, 60);
  std::vector<uint16_t> pixels(40 * 24);
  ASSERT_EQ(KLDecodeJpeg(coded, pixels), 0);
  // Padding fills less than the last byte, so every cut loses coded bits. Exact-size copies let
  // AddressSanitizer catch any read past the data.
  for (size_t size = 0; size < coded.size(); ++size) {
    std::vector<uint8_t> cut(coded.begin(), coded.begin() + static_cast<long>(size));
    ASSERT_LT(KLDecodeJpeg(cut, pixels), 0) << size << " of " << coded.size();
  }
}

TEST(JpegDecoder, RefusesCodesOutsideTheTables) {
  std::vector<uint16_t> pixels(16 * 16);
  // Nine 1 bits are no luminance DC code.
  std::vector<uint8_t> ones = Header(16, 16, 50);
  ones.insert(ones.end(), 64, 0xFF);
  EXPECT_LT(KLDecodeJpeg(ones, pixels), 0);

  // Three runs of 16 zeros bring the next coefficient to 49; a run of 15 more passes 63.
  ScanWriter scan;
  scan.symbol(kKLJpegDcLuminance, 0);
  for (int i = 0; i < 3; ++i) scan.symbol(kKLJpegAcLuminance, 0xF0);
  scan.symbol(kKLJpegAcLuminance, 0xF1);
  scan.bits(1, 1);
  for (int b = 0; b < 5; ++b) scan.emptyBlock(b >= 3);
  std::vector<uint8_t> coded = Header(16, 16, 50);
  const std::vector<uint8_t> data = scan.finish();
  coded.insert(coded.end(), data.begin(), data.end());
  EXPECT_LT(KLDecodeJpeg(coded, pixels), 0);

  // The same with a run of 14 lands on the last coefficient and decodes.
  ScanWriter fine;
  fine.symbol(kKLJpegDcLuminance, 0);
  for (int i = 0; i < 3; ++i) fine.symbol(kKLJpegAcLuminance, 0xF0);
  fine.symbol(kKLJpegAcLuminance, 0xE1);
  fine.bits(1, 1);
  for (int b = 0; b < 5; ++b) fine.emptyBlock(b >= 3);
  coded = Header(16, 16, 50);
  const std::vector<uint8_t> fineData = fine.finish();
  coded.insert(coded.end(), fineData.begin(), fineData.end());
  EXPECT_EQ(KLDecodeJpeg(coded, pixels), 0);
}

}  // namespace
