// Our decoder against libjpeg-turbo's own decode of the same files, with its fast integer
// transform (JDCT_IFAST) and without fancy upsampling, both packed to 5-6-5 the same way.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/jpeg.h"
#include "gfx/jpeg_tables.h"
#include "tests/gfx/jpeg_test_pictures.h"
#include "tools/klpack/jpeg_scan.h"

namespace {

using velbrin::test::LibjpegDecode;

// The low bits of each channel are dropped, not rounded, so small 8-bit differences can vanish:
// red 200 and red 207 both become 25.
uint16_t Pack(const uint8_t* p) {
  return static_cast<uint16_t>(((p[0] & 0xF8) << 8) | ((p[1] & 0xFC) << 3) | (p[2] >> 3));
}

struct Difference {
  int red = 0, green = 0, blue = 0;  // in the 5-6-5 channel units
  int pixels = 0;                    // pixels that differ at all
  // Red and blue count steps out of 31 and green steps out of 63, so this mixes units; it is zero
  // only when all three channels agree.
  int worst() const { return std::max({red, green, blue}); }
};

// Walks ours by index and reads three bytes of theirs for each pixel, so both must describe the
// same width and height. The caller asserts that before calling.
Difference Compare(const std::vector<uint16_t>& ours, const std::vector<uint8_t>& theirs) {
  Difference d;
  for (size_t i = 0; i < ours.size(); ++i) {
    const uint16_t a = ours[i];
    const uint16_t b = Pack(&theirs[i * 3]);
    if (a == b) continue;
    ++d.pixels;
    // The 16-bit values promote to int, so red 1 against red 3 gives -2 and then 2 instead of
    // wrapping. Each channel keeps its own maximum, and the three may come from different pixels.
    d.red = std::max(d.red, std::abs((a >> 11) - (b >> 11)));
    d.green = std::max(d.green, std::abs(((a >> 5) & 63) - ((b >> 5) & 63)));
    d.blue = std::max(d.blue, std::abs((a & 31) - (b & 31)));
  }
  return d;
}

TEST(JpegAgainstLibjpeg, StandardTablesAreLibjpegs) {
  // libjpeg's defaults are the same example tables; quality scaling must agree too.
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager has to be in place before jpeg_create_compress, which already reports its
  // failures through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // jpeg_set_defaults derives its settings from the input colour space, so that is set first.
  // Nothing is compressed here, so no destination or picture size is needed.
  info.in_color_space = JCS_RGB;
  info.input_components = 3;
  jpeg_set_defaults(&info);
  const KLJpegHuffmanCodes* ours[4] = {&kKLJpegDcLuminance, &kKLJpegAcLuminance, &kKLJpegDcChrominance,
                                       &kKLJpegAcChrominance};
  JHUFF_TBL* theirs[4] = {info.dc_huff_tbl_ptrs[0], info.ac_huff_tbl_ptrs[0], info.dc_huff_tbl_ptrs[1],
                          info.ac_huff_tbl_ptrs[1]};
  for (int t = 0; t < 4; ++t) {
    int count = 0;
    for (int l = 0; l < 16; ++l) {
      // libjpeg leaves bits[0] unused and stores the count for length n at index n, while our
      // array starts with length 1 at index 0.
      EXPECT_EQ(ours[t]->bits[l], theirs[t]->bits[l + 1]) << "table " << t << " length " << l + 1;
      // The counts add up to the number of symbols in the table, which bounds the comparison of
      // values below.
      count += ours[t]->bits[l];
    }
    for (int i = 0; i < count; ++i) EXPECT_EQ(ours[t]->values[i], theirs[t]->huffval[i]) << t;
  }
  for (int quality : {1, 10, 25, 50, 75, 99, 100}) {
    // TRUE limits the entries to the baseline maximum of 255. At quality 1 the scale is 5000
    // percent, so a base entry of 16 would become 800 and is held at 255.
    jpeg_set_quality(&info, quality, TRUE);
    for (int chroma = 0; chroma < 2; ++chroma) {
      uint16_t table[64];
      KLJpegQuantTable(quality, chroma != 0, table);
      for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(table[i], info.quant_tbl_ptrs[chroma]->quantval[i]) << quality << " " << i;
      }
    }
  }
  jpeg_destroy_compress(&info);
}

TEST(JpegAgainstLibjpeg, PixelsMatchLibjpegFastTransform) {
  struct Size {
    int width, height;
  };
  // Besides whole 16x16 blocks, the sizes leave partial blocks at the right and bottom: 17x17
  // spills over by a single column and row, and 1x1 is nearly all padding.
  const Size sizes[] = {{16, 16}, {17, 17}, {1, 1}, {33, 20}, {100, 75}, {7, 61}, {176, 220}, {250, 3}};
  const int qualities[] = {10, 25, 50, 75, 90, 100};
  Difference overall;
  int images = 0;
  for (const Size& size : sizes) {
    for (int art = 0; art < 2; ++art) {
      const std::vector<uint8_t> rgb = art ? velbrin::test::FlatArtPicture(size.width, size.height)
                                           : velbrin::test::PhotoLikePicture(size.width, size.height, 77u + size.width);
      for (int quality : qualities) {
        const std::string label = std::string(art ? "art " : "photo ") + std::to_string(size.width) + "x" +
                                  std::to_string(size.height) + " q" + std::to_string(quality);
        const std::vector<uint8_t> file = klpack::EncodeJpegFile(rgb.data(), size.width, size.height, quality);
        ASSERT_FALSE(file.empty()) << label;
        std::vector<uint8_t> scan;
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(klpack::ExtractScan(file, &scan, &w, &h, &error)) << label << ": " << error;
        ASSERT_EQ(w, size.width);
        ASSERT_EQ(h, size.height);
        // Our coded form is a six-byte header and then the bare scan: width and height with the
        // low byte first, the quality, and a zero. For 250x3 the size bytes are FA 00 03 00.
        std::vector<uint8_t> coded = {static_cast<uint8_t>(w),       static_cast<uint8_t>(w >> 8),
                                      static_cast<uint8_t>(h),       static_cast<uint8_t>(h >> 8),
                                      static_cast<uint8_t>(quality), 0};
        coded.insert(coded.end(), scan.begin(), scan.end());

        std::vector<uint16_t> ours(static_cast<size_t>(w) * h);
        ASSERT_EQ(KLDecodeJpeg(coded, ours), 0) << label;
        std::vector<uint8_t> theirs;
        int tw = 0, th = 0;
        ASSERT_TRUE(LibjpegDecode(file, &theirs, &tw, &th)) << label;
        ASSERT_EQ(tw, w);
        ASSERT_EQ(th, h);
        const Difference d = Compare(ours, theirs);
        // EXPECT lets the run go on after a mismatch, so the totals below still cover the
        // remaining pictures.
        EXPECT_EQ(d.worst(), 0) << label << ": " << d.pixels << " pixels differ, largest R " << d.red << " G "
                                << d.green << " B " << d.blue;
        overall.red = std::max(overall.red, d.red);
        overall.green = std::max(overall.green, d.green);
        overall.blue = std::max(overall.blue, d.blue);
        overall.pixels += d.pixels;
        ++images;
      }
    }
  }
  std::printf("[ compared ] %d images; largest per-channel difference R %d G %d B %d (%d pixels)\n", images,
              overall.red, overall.green, overall.blue, overall.pixels);
  RecordProperty("largest_difference", overall.worst());
}

}  // namespace
