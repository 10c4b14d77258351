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
#include "gfx/jpeg_kernels.h"
#include "gfx/jpeg_tables.h"
#include "gfx/jpeg_unit.h"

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

// Decodes one block into dequantised coefficients, natural order.
bool DecodeBlock(BitReader& bits, const Tables& tables, int kind, int16_t* predictor, int16_t block[64]) {
  std::fill(block, block + 64, int16_t{0});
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
  return !bits.overrun();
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
  const KLJpegKernels& kernels = KLJpegCurrentKernels();
  KLJpegUnitCoefficients coefficients;
  KLJpegUnitSamples samples;
  uint16_t edge[16 * 16];  // a unit cut by the right or bottom edge, before its visible part is copied
  for (size_t y0 = 0; y0 < height; y0 += 16) {
    const size_t rows = std::min<size_t>(16, height - y0);
    for (size_t x0 = 0; x0 < width; x0 += 16) {
      const size_t columns = std::min<size_t>(16, width - x0);
      // The whole unit is decoded, then transformed, then converted, so that each vector kernel
      // runs over a whole unit.
      for (int b = 0; b < KLJpegUnitCoefficients::kBlocks; ++b) {
        const int kind = b < 4 ? 0 : 1;
        if (!DecodeBlock(bits, tables, kind, &predictors[b < 4 ? 0 : b - 3], coefficients.blocks[b])) {
          return kKLJpegBadData;
        }
      }
      kernels.transformUnit(coefficients, &samples);
      uint16_t* out = pixels.data() + y0 * width + x0;
      if (rows == 16 && columns == 16) {
        kernels.convertUnit(samples, out, width);
        continue;
      }
      kernels.convertUnit(samples, edge, 16);
      for (size_t y = 0; y < rows; ++y) std::copy(edge + y * 16, edge + y * 16 + columns, out + y * width);
    }
  }
  return kKLOk;
}
