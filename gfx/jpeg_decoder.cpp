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
#include <cstring>

#include "gfx/jpeg.h"
#include "gfx/jpeg_idct.h"
#include "gfx/jpeg_tables.h"

namespace {

// Bits most significant first; the buffer holds `count` bits at its top. Past the end of the
// data zero bytes are supplied and counted, so that a decode that used them can be refused.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : next_(data), end_(data + size) {}

  void fill() {
    // Away from the end, one 8-byte load tops the buffer up with every whole byte that fits.
    if (end_ - next_ >= 8) {
      uint64_t word;
      std::memcpy(&word, next_, 8);
      word = __builtin_bswap64(word);
      const int taken = (64 - count_) >> 3;
      buffer_ |= word >> count_;
      next_ += taken;
      count_ += taken * 8;
      if (count_ < 64) buffer_ &= ~(~uint64_t{0} >> count_);  // the bytes not taken stay out
      return;
    }
    while (count_ <= 56) {
      uint64_t byte = 0;
      if (next_ != end_) {
        byte = *next_++;
      } else {
        padding_ += 8;
      }
      buffer_ |= byte << (56 - count_);
      count_ += 8;
    }
  }
  uint32_t peek(int bits) const { return static_cast<uint32_t>(buffer_ >> (64 - bits)); }
  void skip(int bits) {
    buffer_ <<= bits;
    count_ -= bits;
  }
  // True once bits beyond the data have been taken.
  bool overrun() const { return padding_ > count_; }
  int available() const { return count_; }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
  uint64_t buffer_ = 0;
  int count_ = 0;
  int padding_ = 0;
};

// An AC code and its extra bits that together fit the fast look-up: one entry gives the
// coefficient, the zero run before it and the bits taken, as (value << 8) | (run << 4) | bits.
// 0 when the code and its bits are longer (or the symbol has no extra bits).
using FastAc = int32_t[1 << kKLJpegFastBits];

void BuildFastAc(const KLJpegHuffman& table, FastAc fast) {
  for (uint32_t bits = 0; bits < (1u << kKLJpegFastBits); ++bits) {
    fast[bits] = 0;
    const uint16_t entry = table.fast[bits];
    if (entry == 0) continue;
    const int length = entry >> 8;
    const int run = (entry & 0xFF) >> 4;
    const int size = entry & 15;
    if (size == 0 || length + size > kKLJpegFastBits) continue;
    const int32_t extra = static_cast<int32_t>((bits >> (kKLJpegFastBits - length - size)) & ((1u << size) - 1));
    const int32_t value = extra < (1 << (size - 1)) ? extra - (1 << size) + 1 : extra;
    fast[bits] = static_cast<int32_t>(static_cast<uint32_t>(value) << 8) | (run << 4) | (length + size);
  }
}

struct Tables {
  KLJpegHuffman dc[2];
  KLJpegHuffman ac[2];
  FastAc fastAc[2];
  int32_t multipliers[2][64];
};

// A symbol, or -1 for a code that is not in the table. The reader holds at least 16 bits.
inline int DecodeSymbol(BitReader& bits, const KLJpegHuffman& table) {
  const uint16_t entry = table.fast[bits.peek(kKLJpegFastBits)];
  if (entry != 0) {
    bits.skip(entry >> 8);
    return entry & 0xFF;
  }
  for (int length = kKLJpegFastBits + 1; length <= 16; ++length) {
    const int32_t code = static_cast<int32_t>(bits.peek(length));
    if (code <= table.maxCode[length]) {
      bits.skip(length);
      return table.values[code + table.valueOffset[length]];
    }
  }
  return -1;
}

// The signed value of `size` extra bits (T.81 F.2.2.1). The reader holds at least `size` bits.
inline int32_t ReceiveExtend(BitReader& bits, int size) {
  if (size == 0) return 0;
  const int32_t value = static_cast<int32_t>(bits.peek(size));
  bits.skip(size);
  return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

inline int16_t Dequantise(int32_t coefficient, int32_t multiplier) {
  return static_cast<int16_t>(std::clamp(coefficient * multiplier, -kKLJpegMaxInput - 1, kKLJpegMaxInput));
}

// Decodes one block into dequantised coefficients and transforms it into samples.
bool DecodeBlock(BitReader& bits, const Tables& tables, int kind, int16_t* predictor, uint8_t* out, int stride) {
  int16_t block[64] = {};
  const KLJpegHuffman& dc = tables.dc[kind];
  const KLJpegHuffman& ac = tables.ac[kind];
  const int32_t* fastAc = tables.fastAc[kind];
  const int32_t* multipliers = tables.multipliers[kind];

  bits.fill();
  const int category = DecodeSymbol(bits, dc);
  if (category < 0 || category > 15) return false;
  *predictor = static_cast<int16_t>(*predictor + ReceiveExtend(bits, category));
  block[0] = Dequantise(*predictor, multipliers[0]);

  for (int k = 1; k < 64;) {
    if (bits.available() < 32) bits.fill();
    if (const int32_t fast = fastAc[bits.peek(kKLJpegFastBits)]) {
      bits.skip(fast & 15);
      k += (fast >> 4) & 15;
      if (k > 63) return false;
      const int position = kKLJpegZigzag[k];
      block[position] = Dequantise(fast >> 8, multipliers[position]);
      ++k;
      continue;
    }
    const int symbol = DecodeSymbol(bits, ac);
    if (symbol < 0) return false;
    const int run = symbol >> 4;
    const int size = symbol & 15;
    if (size == 0) {
      if (run != 15) break;  // end of block
      k += 16;
      continue;
    }
    k += run;
    if (k > 63) return false;
    const int position = kKLJpegZigzag[k];
    block[position] = Dequantise(ReceiveExtend(bits, size), multipliers[position]);
    ++k;
  }
  if (bits.overrun()) return false;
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
  KLJpegBuildHuffman(kKLJpegDcLuminance, &tables.dc[0]);
  KLJpegBuildHuffman(kKLJpegDcChrominance, &tables.dc[1]);
  KLJpegBuildHuffman(kKLJpegAcLuminance, &tables.ac[0]);
  KLJpegBuildHuffman(kKLJpegAcChrominance, &tables.ac[1]);
  BuildFastAc(tables.ac[0], tables.fastAc[0]);
  BuildFastAc(tables.ac[1], tables.fastAc[1]);
  KLJpegBuildMultipliers(header.quality, false, tables.multipliers[0]);
  KLJpegBuildMultipliers(header.quality, true, tables.multipliers[1]);

  BitReader bits(coded.data() + kKLJpegHeaderSize, coded.size() - kKLJpegHeaderSize);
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
