// Decoder of the JPEG-coded plane images.
//
// Coded image (little-endian): width (2), height (2), quality (2, clamped to 1..100), then the
// entropy-coded data of a baseline sequential scan: no markers, no byte stuffing, no restart
// intervals. The image is covered by 16 x 16 units in rows from the top, each of four luminance
// blocks (top-left, top-right, bottom-left, bottom-right), one Cb and one Cr block, coded with
// the standard's example Huffman tables and quantised with its example tables at the quality.
//
// The data may come from outside the program: a code that is not in its table, coefficients
// that run past the end of a block and data that ends before the last unit make the decode
// fail, and nothing is read past the data.
#include <algorithm>

#include "gfx/jpeg.h"
#include "gfx/jpeg_entropy.h"
#include "gfx/jpeg_idct.h"

namespace {

struct Tables {
  KLJpegBlockTables blocks[2];  // luminance, chrominance
};

// Decodes one block into dequantised coefficients and transforms it into samples.
bool DecodeBlock(KLJpegBits& bits, const Tables& tables, int kind, int16_t* predictor, uint8_t* out, int stride) {
  int16_t block[64];
  if (KLJpegDecodeBlock(&bits, tables.blocks[kind], predictor, block) < 0) return false;
  KLJpegIdctFast(block, out, stride);
  return true;
}

// JFIF conversion in 16.16 fixed point, rounded as the tables below are built.
struct ColourTables {
  int32_t crRed[256];
  int32_t cbBlue[256];
  int32_t crGreen[256];
  int32_t cbGreen[256];
  ColourTables() {
    constexpr int32_t kHalf = 1 << 15;
    constexpr int32_t k1_402 = 91881;   // 1.40200 * 65536, rounded
    constexpr int32_t k1_772 = 116130;  // 1.77200
    constexpr int32_t k0_714 = 46802;   // 0.71414
    constexpr int32_t k0_344 = 22554;   // 0.34414
    for (int i = 0; i < 256; ++i) {
      const int32_t x = i - 128;
      crRed[i] = (k1_402 * x + kHalf) >> 16;
      cbBlue[i] = (k1_772 * x + kHalf) >> 16;
      crGreen[i] = -k0_714 * x;
      cbGreen[i] = -k0_344 * x + kHalf;
    }
  }
};

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

inline int Limit(int value) { return std::clamp(value, 0, 255); }

// Converts a decoded unit and writes its visible part at (x0, y0).
void WriteUnit(const uint8_t luma[16 * 16], const uint8_t cb[64], const uint8_t cr[64], uint16_t* pixels, int width,
               int x0, int y0, int columns, int rows) {
  const ColourTables& c = Colours();
  for (int y = 0; y < rows; ++y) {
    uint16_t* out = pixels + static_cast<size_t>(y0 + y) * width + x0;
    const uint8_t* lumaRow = luma + y * 16;
    const uint8_t* cbRow = cb + (y >> 1) * 8;
    const uint8_t* crRow = cr + (y >> 1) * 8;
    // Each chroma sample serves two pixels of the row: its terms are looked up once for both.
    for (int x = 0; x < columns; x += 2) {
      const int blue = cbRow[x >> 1];
      const int red = crRow[x >> 1];
      const int redTerm = c.crRed[red];
      const int greenTerm = (c.cbGreen[blue] + c.crGreen[red]) >> 16;
      const int blueTerm = c.cbBlue[blue];
      const int pair = std::min(2, columns - x);
      for (int i = 0; i < pair; ++i) {
        const int l = lumaRow[x + i];
        const int r = Limit(l + redTerm);
        const int g = Limit(l + greenTerm);
        const int b = Limit(l + blueTerm);
        out[x + i] = static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
      }
    }
  }
}

}  // namespace

bool KLReadJpegHeader(std::span<const uint8_t> coded, KLJpegHeader* header) {
  if (coded.size() < kKLJpegHeaderSize) return false;
  header->width = static_cast<uint16_t>(coded[0] | (coded[1] << 8));
  header->height = static_cast<uint16_t>(coded[2] | (coded[3] << 8));
  header->quality = coded[4] | (coded[5] << 8);
  return true;
}

uint64_t KLJpegLeastCodedSize(uint16_t width, uint16_t height) {
  const uint64_t units = ((width + 15u) / 16u) * static_cast<uint64_t>((height + 15u) / 16u);
  return kKLJpegHeaderSize + 4 * units;
}

KLStatus KLDecodeJpeg(std::span<const uint8_t> coded, std::span<uint16_t> pixels) {
  KLJpegHeader header;
  if (!KLReadJpegHeader(coded, &header)) return kKLJpegBadData;
  if (header.width == 0 || header.height == 0) return kKLJpegBadSize;
  if (coded.size() < KLJpegLeastCodedSize(header.width, header.height)) return kKLJpegBadData;
  const size_t width = header.width;
  const size_t height = header.height;
  if (pixels.size() < width * height) return kKLJpegBadData;

  Tables tables;
  KLJpegBuildBlockTables(header.quality, false, &tables.blocks[0]);
  KLJpegBuildBlockTables(header.quality, true, &tables.blocks[1]);

  KLJpegBits bits;
  KLJpegStartBits(coded.data() + kKLJpegHeaderSize, coded.size() - kKLJpegHeaderSize, &bits);
  int16_t predictors[3] = {0, 0, 0};
  uint8_t luma[16 * 16];
  uint8_t cb[64];
  uint8_t cr[64];
  for (size_t y0 = 0; y0 < height; y0 += 16) {
    const int rows = static_cast<int>(std::min<size_t>(16, height - y0));
    for (size_t x0 = 0; x0 < width; x0 += 16) {
      const int columns = static_cast<int>(std::min<size_t>(16, width - x0));
      if (!DecodeBlock(bits, tables, 0, &predictors[0], luma, 16) ||
          !DecodeBlock(bits, tables, 0, &predictors[0], luma + 8, 16) ||
          !DecodeBlock(bits, tables, 0, &predictors[0], luma + 8 * 16, 16) ||
          !DecodeBlock(bits, tables, 0, &predictors[0], luma + 8 * 16 + 8, 16) ||
          !DecodeBlock(bits, tables, 1, &predictors[1], cb, 8) ||
          !DecodeBlock(bits, tables, 1, &predictors[2], cr, 8)) {
        return kKLJpegBadData;
      }
      WriteUnit(luma, cb, cr, pixels.data(), static_cast<int>(width), static_cast<int>(x0), static_cast<int>(y0),
                columns, rows);
    }
  }
  return kKLOk;
}
