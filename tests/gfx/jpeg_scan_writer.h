// Hand-made entropy-coded scans for the JPEG decoder's tests: symbols of the standard tables
// and raw bits, most significant first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/jpeg_tables.h"

namespace velbrin::test {

// Writes Huffman-coded symbols with the standard tables, most significant bit first, padded
// with 1 bits.
class ScanWriter {
 public:
  void symbol(const KLJpegHuffmanCodes& codes, int value) {
    int code = 0, index = 0;
    for (int length = 1; length <= 16; ++length, code <<= 1) {
      for (int i = 0; i < codes.bits[length - 1]; ++i, ++code, ++index) {
        if (codes.values[index] == value) return bits(code, length);
      }
    }
    FAIL() << "no code for " << value;
  }
  void bits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>((current_ << 1) | ((value >> i) & 1));
      if (++filled_ == 8) flush();
    }
  }
  // A block with a DC difference of category 0 and nothing else.
  void emptyBlock(bool chroma) {
    symbol(chroma ? kKLJpegDcChrominance : kKLJpegDcLuminance, 0);
    symbol(chroma ? kKLJpegAcChrominance : kKLJpegAcLuminance, 0x00);
  }
  std::vector<uint8_t> finish() {
    while (filled_ != 0) bits(1, 1);
    return bytes_;
  }

 private:
  void flush() {
    bytes_.push_back(current_);
    current_ = 0;
    filled_ = 0;
  }
  std::vector<uint8_t> bytes_;
  uint8_t current_ = 0;
  int filled_ = 0;
};

}  // namespace velbrin::test
