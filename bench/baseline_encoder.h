// A small baseline encoder for the decoder benchmark: makes the engine's JPEG-coded images
// (6-byte header, bare 4:2:0 scan, the standard tables at a quality) without outside libraries.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/jpeg.h"
#include "gfx/jpeg_tables.h"

namespace bench {

// Turns RGB pixels into a six-byte header followed by one run of Huffman-coded bits. Encode walks
// the picture in 16x16 units and hands block four luma blocks, then one block for each chroma
// component; block transforms, quantises and codes them through put, which gathers bits into
// bytes_. Bits and DC predictors carry over from block to block, so the order of the calls is part
// of the format, and finish has to come last, once.
class BaselineEncoder {
 public:
  // rgb: 3 bytes a pixel, rows top-down.
  static std::vector<uint8_t> Encode(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
    BaselineEncoder e(quality);
    std::vector<uint8_t> out = {static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8),
                                static_cast<uint8_t>(quality), 0};
    auto sample = [&](int x, int y, int channel) {
      // Coordinates past the right or bottom edge are clamped, so units that overhang the picture
      // repeat its last column or row.
      const uint8_t* p = &rgb[(static_cast<size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * 3];
      const double r = p[0], g = p[1], b = p[2];
      if (channel == 0) return 0.299 * r + 0.587 * g + 0.114 * b;
      if (channel == 1) return -0.168736 * r - 0.331264 * g + 0.5 * b + 128;
      return 0.5 * r - 0.418688 * g - 0.081312 * b + 128;
    };
    double block[64];
    for (int y0 = 0; y0 < height; y0 += 16) {
      for (int x0 = 0; x0 < width; x0 += 16) {
        for (int b = 0; b < 4; ++b) {
          // Bit 0 of b moves right and bit 1 moves down: b = 2 starts at x0, y0 + 8.
          for (int i = 0; i < 64; ++i) block[i] = sample(x0 + (b & 1) * 8 + i % 8, y0 + (b >> 1) * 8 + i / 8, 0);
          e.block(block, 0);
        }
        for (int c = 1; c <= 2; ++c) {
          for (int i = 0; i < 64; ++i) {
            const int x = x0 + 2 * (i % 8), y = y0 + 2 * (i / 8);
            // Chroma has half the resolution both ways, so each value is the mean of a 2x2 square.
            block[i] = (sample(x, y, c) + sample(x + 1, y, c) + sample(x, y + 1, c) + sample(x + 1, y + 1, c)) / 4;
          }
          e.block(block, c);
        }
      }
    }
    e.finish(out);
    return out;
  }

 private:
  struct Code {
    uint16_t code = 0;
    uint8_t length = 0;
  };

  explicit BaselineEncoder(int quality) {
    KLJpegQuantTable(quality, false, quant_[0]);
    KLJpegQuantTable(quality, true, quant_[1]);
    build(kKLJpegDcLuminance, dc_[0]);
    build(kKLJpegDcChrominance, dc_[1]);
    build(kKLJpegAcLuminance, ac_[0]);
    build(kKLJpegAcChrominance, ac_[1]);
    for (int u = 0; u < 8; ++u) {
      for (int x = 0; x < 8; ++x) cos_[u][x] = std::cos((2 * x + 1) * u * M_PI / 16);
    }
  }

  static void build(const KLJpegHuffmanCodes& table, Code codes[256]) {
    // Codes of one length count upwards, and the shift carries the count to the next length: if
    // the first symbol has length 2 it gets 00, and a following one of length 3 gets (0 + 1) << 1,
    // which is 010.
    int code = 0, index = 0;
    for (int length = 1; length <= 16; ++length, code <<= 1) {
      for (int i = 0; i < table.bits[length - 1]; ++i, ++code, ++index) {
        codes[table.values[index]] = {static_cast<uint16_t>(code), static_cast<uint8_t>(length)};
      }
    }
  }

  void put(uint32_t value, int count) {
    // Highest bit first. current_ needs no clearing, since eight shifts push the old bits out.
    for (int i = count - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>((current_ << 1) | ((value >> i) & 1));
      if (++filled_ == 8) {
        bytes_.push_back(current_);
        filled_ = 0;
      }
    }
  }
  void put(const Code& c) { put(c.code, c.length); }
  void value(int v, int* size) {
    // The size is the number of bits in the magnitude: 0 gives 0, and both 5 and -5 give 3.
    const int magnitude = std::abs(v);
    *size = 0;
    while ((1 << *size) <= magnitude) ++*size;
  }

  void block(const double pixels[64], int component) {
    const int kind = component == 0 ? 0 : 1;
    int coefficients[64];
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) sum += (pixels[y * 8 + x] - 128) * cos_[u][x] * cos_[v][y];
        }
        const double cu = u ? 1 : M_SQRT1_2, cv = v ? 1 : M_SQRT1_2;
        // A flat block of 200 sums to 72 * 64 = 4608; both factors of M_SQRT1_2 and the division
        // by 4 make that 576, and a quantiser of 16 leaves 36.
        coefficients[v * 8 + u] = static_cast<int>(std::lround(sum * cu * cv / 4 / quant_[kind][v * 8 + u]));
      }
    }
    int size = 0;
    const int diff = coefficients[0] - predictors_[component];
    predictors_[component] = coefficients[0];
    value(diff, &size);
    put(dc_[kind][size]);
    // Negative values are shifted to start with a 0 bit: -5 at size 3 is sent as 2 (010), while 5
    // is sent as 101.
    if (size) put(static_cast<uint32_t>(diff < 0 ? diff + (1 << size) - 1 : diff), size);
    int run = 0;
    for (int k = 1; k < 64; ++k) {
      const int c = coefficients[kKLJpegZigzag[k]];
      if (c == 0) {
        ++run;
        continue;
      }
      // A symbol has room for a run of at most 15, so each 0xF0 stands for 16 zeros: a run of 35
      // sends two and leaves 3.
      for (; run >= 16; run -= 16) put(ac_[kind][0xF0]);
      value(c, &size);
      put(ac_[kind][(run << 4) | size]);
      put(static_cast<uint32_t>(c < 0 ? c + (1 << size) - 1 : c), size);
      run = 0;
    }
    // Ends the block early when zeros trail; a nonzero last coefficient leaves run at 0 and needs
    // no end mark.
    if (run) put(ac_[kind][0x00]);
  }

  void finish(std::vector<uint8_t>& out) {
    while (filled_) put(1, 1);
    out.insert(out.end(), bytes_.begin(), bytes_.end());
  }

  uint16_t quant_[2][64];
  Code dc_[2][256];
  Code ac_[2][256];
  double cos_[8][8];
  // One for each component: the two chroma components share tables but not predictors.
  int predictors_[3] = {0, 0, 0};
  std::vector<uint8_t> bytes_;
  uint8_t current_ = 0;
  int filled_ = 0;
};

}  // namespace bench
