// The JPEG entropy decoder's blocks: coefficients of short and long codes, runs, the end of a
// block and its reported extent, saturation, and refusal of bad blocks, each both near the end
// of the data (every load checked) and far from it.
#include "gfx/jpeg_entropy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gfx/jpeg_tables.h"
#include "tests/gfx/jpeg_scan_writer.h"

namespace {

using velbrin::test::ScanWriter;

struct Symbol {
  int symbol;      // DC category for the first, AC run << 4 | size after it; -1: no code
  uint32_t extra;  // the extra bits, as many as the size says
};

struct BlockCase {
  std::string name;
  bool chroma;
  int quality;
  std::vector<Symbol> symbols;
  int end;                                    // what the decode returns; -1 for a refusal
  std::vector<std::pair<int, int>> expected;  // (zig-zag index, value before dequantisation)
};

std::vector<uint8_t> Encode(const BlockCase& c) {
  ScanWriter scan;
  for (size_t i = 0; i < c.symbols.size(); ++i) {
    const bool dc = i == 0;
    const KLJpegHuffmanCodes& codes = dc ? (c.chroma ? kKLJpegDcChrominance : kKLJpegDcLuminance)
                                         : (c.chroma ? kKLJpegAcChrominance : kKLJpegAcLuminance);
    if (c.symbols[i].symbol < 0) {
      scan.bits(0xFFFF, 16);  // sixteen 1 bits: no code of either AC table
      continue;
    }
    scan.symbol(codes, c.symbols[i].symbol);
    const int size = dc ? c.symbols[i].symbol : c.symbols[i].symbol & 15;
    if (size > 0) scan.bits(c.symbols[i].extra, size);
  }
  return scan.finish();
}

class JpegEntropyBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(JpegEntropyBlock, DecodesNearAndFarFromTheEnd) {
  const BlockCase& c = GetParam();
  KLJpegBlockTables tables;
  KLJpegBuildBlockTables(c.quality, c.chroma, &tables);
  int32_t multipliers[64];
  KLJpegBuildMultipliers(c.quality, c.chroma, multipliers);
  int16_t expected[64] = {};
  for (const auto& [index, value] : c.expected) {
    const int position = kKLJpegZigzag[index];
    expected[position] = static_cast<int16_t>(value * multipliers[position]);
  }

  const std::vector<uint8_t> coded = Encode(c);
  // Exact size: the loads near the end are checked. Then far from the end (300 more bytes).
  for (size_t trailing : {size_t{0}, size_t{300}}) {
    std::vector<uint8_t> data(coded);
    data.resize(coded.size() + trailing, 0x5A);
    KLJpegBits bits;
    KLJpegStartBits(data.data(), data.size(), &bits);
    int16_t predictor = 0;
    int16_t block[64];
    std::fill(block, block + 64, int16_t{0x5555});
    const int end = KLJpegDecodeBlock(&bits, tables, &predictor, block);
    ASSERT_EQ(end, c.end) << "trailing " << trailing;
    if (end < 0) continue;
    for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], expected[i]) << "position " << i << ", trailing " << trailing;
    EXPECT_EQ(predictor, c.symbols[0].symbol == 0 ? 0 : c.expected[0].second);
    for (int k = end; k < 64; ++k) EXPECT_EQ(block[kKLJpegZigzag[k]], 0) << k;
  }
}

const BlockCase kBlockCases[] = {
    {"DcOnly", false, 75, {{5, 0b10110}, {0x00, 0}}, 1, {{0, 22}}},
    // A short DC code, its bits and the end of block fit one look-up.
    {"DcAndEndTogether", true, 75, {{2, 0b01}, {0x00, 0}}, 1, {{0, -2}}},
    // Category 7 takes a 5-bit code and 7 extra bits, more than one look-up; all zeros is -127.
    {"NegativeDcPastTheLookup", false, 75, {{7, 0}, {0x00, 0}}, 1, {{0, -127}}},
    // Chrominance category 11 has an 11-bit code, found by length.
    {"LongChrominanceDc", true, 75, {{11, 0x7FF}, {0x00, 0}}, 1, {{0, 2047}}},
    // 0/1 fits one look-up with its bit; 0/7 has an 8-bit code and 7 bits; 0/10 a 16-bit code.
    {"ShortAndLongCodes",
     false,
     75,
     {{0, 0}, {0x01, 1}, {0x07, 0}, {0x0A, 0x3FF}, {0x22, 0b01}, {0x00, 0}},
     7,
     {{0, 0}, {1, 1}, {2, -127}, {3, 1023}, {6, -2}}},
    // Two short coefficients and the end of block fit one look-up.
    {"TwoCoefficientsAndEndTogether",
     false,
     75,
     {{0, 0}, {0x01, 1}, {0x11, 0}, {0x00, 0}},
     4,
     {{0, 0}, {1, 1}, {3, -1}}},
    {"ChrominanceRuns", true, 50, {{2, 0b11}, {0x11, 0}, {0x31, 1}, {0x00, 0}}, 7, {{0, 3}, {2, -1}, {6, 1}}},
    // Three runs of sixteen zeros and a run of 14 reach the last position: no end of block.
    {"RunToTheLastPosition", false, 75, {{0, 0}, {0xF0, 0}, {0xF0, 0}, {0xF0, 0}, {0xE1, 1}}, 64, {{0, 0}, {63, 1}}},
    // A run of sixteen zeros that passes the last position ends the block, as nothing follows.
    {"SixteenZerosPastTheEnd",
     false,
     75,
     {{0, 0}, {0x01, 0}, {0xF0, 0}, {0xF0, 0}, {0xF0, 0}, {0xF0, 0}},
     2,
     {{0, 0}, {1, -1}}},
    // Quality 1 multiplies by up to 255 and the transform's scale: the products wrap to 16 bits.
    {"WrapsToSixteenBits", false, 1, {{11, 0x7FF}, {0x0A, 0}, {0x00, 0}}, 2, {{0, 2047}, {1, -1023}}},
    {"RunPastTheLastPosition", false, 75, {{0, 0}, {0xF0, 0}, {0xF0, 0}, {0xF0, 0}, {0xF1, 1}}, -1, {}},
    {"CodeNotInTheTable", true, 75, {{0, 0}, {0x01, 1}, {-1, 0}}, -1, {}},
};

INSTANTIATE_TEST_SUITE_P(Blocks, JpegEntropyBlock, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& param) { return param.param.name; });

TEST(JpegEntropy, BlocksFollowEachOtherAndDataMayNotEndInsideOne) {
  // A block ending at its last position, then one of a DC difference only: the predictor
  // carries over and the second starts right after the first's last coefficient.
  ScanWriter scan;
  scan.symbol(kKLJpegDcLuminance, 3);
  scan.bits(0b101, 3);
  for (int i = 0; i < 3; ++i) scan.symbol(kKLJpegAcLuminance, 0xF0);
  scan.symbol(kKLJpegAcLuminance, 0xE1);
  scan.bits(0, 1);
  scan.symbol(kKLJpegDcLuminance, 2);
  scan.bits(0b01, 2);
  scan.symbol(kKLJpegAcLuminance, 0x00);
  const std::vector<uint8_t> coded = scan.finish();

  KLJpegBlockTables tables;
  KLJpegBuildBlockTables(75, false, &tables);
  for (size_t size = coded.size(); size > 0; --size) {
    const std::vector<uint8_t> data(coded.begin(), coded.begin() + static_cast<long>(size));
    KLJpegBits bits;
    KLJpegStartBits(data.data(), data.size(), &bits);
    int16_t predictor = 0;
    int16_t block[64];
    const int first = KLJpegDecodeBlock(&bits, tables, &predictor, block);
    const int second = first < 0 ? -1 : KLJpegDecodeBlock(&bits, tables, &predictor, block);
    if (size == coded.size()) {
      EXPECT_EQ(first, 64);
      EXPECT_EQ(second, 1);
      EXPECT_EQ(predictor, 5 - 2);
    } else {
      // Every cut loses coded bits (the padding fills less than the last byte).
      EXPECT_EQ(second, -1) << size << " of " << coded.size();
    }
  }
}

TEST(JpegEntropy, LastPositionEndsTheBlockWhateverBitsFollow) {
  // 63 coefficients of 3 bits, then the next block's DC code 101 and 0000: its first four bits
  // read as an end of block, which a look-up at the last position must not take.
  ScanWriter scan;
  scan.symbol(kKLJpegDcLuminance, 0);
  for (int k = 1; k < 64; ++k) {
    scan.symbol(kKLJpegAcLuminance, 0x01);
    scan.bits(1, 1);
  }
  scan.symbol(kKLJpegDcLuminance, 4);
  scan.bits(0, 4);
  scan.symbol(kKLJpegAcLuminance, 0x00);
  const std::vector<uint8_t> coded = scan.finish();
  KLJpegBlockTables tables;
  KLJpegBuildBlockTables(75, false, &tables);
  for (size_t trailing : {size_t{0}, size_t{300}}) {
    std::vector<uint8_t> data(coded);
    data.resize(coded.size() + trailing, 0);
    KLJpegBits bits;
    KLJpegStartBits(data.data(), data.size(), &bits);
    int16_t predictor = 0;
    int16_t block[64];
    ASSERT_EQ(KLJpegDecodeBlock(&bits, tables, &predictor, block), 64) << trailing;
    ASSERT_EQ(KLJpegDecodeBlock(&bits, tables, &predictor, block), 1) << trailing;
    EXPECT_EQ(predictor, -15);
  }
}

TEST(JpegEntropy, LongestBlockStaysInsideTheDataWhereverItEnds) {
  // A luminance DC of 9 + 11 bits and 63 coefficients of 16-bit codes and 10 extra bits: the
  // most a block can take. Followed by 0 to 240 bytes, it is decoded with and without
  // checked loads; exact-size copies let AddressSanitizer catch a load past the data.
  ScanWriter scan;
  scan.symbol(kKLJpegDcLuminance, 11);
  scan.bits(0, 11);
  for (int k = 1; k < 64; ++k) {
    scan.symbol(kKLJpegAcLuminance, 0x0A);
    scan.bits(k % 2 ? 0x3FF : 0, 10);
  }
  const std::vector<uint8_t> coded = scan.finish();
  ASSERT_EQ(coded.size(), (20 + 63 * 26 + 7) / 8u);
  KLJpegBlockTables tables;
  KLJpegBuildBlockTables(100, false, &tables);
  int32_t multipliers[64];
  KLJpegBuildMultipliers(100, false, multipliers);
  for (size_t trailing = 0; trailing <= 240; ++trailing) {
    std::vector<uint8_t> data(coded);
    data.resize(coded.size() + trailing, 0xA5);
    KLJpegBits bits;
    KLJpegStartBits(data.data(), data.size(), &bits);
    int16_t predictor = 0;
    int16_t block[64];
    ASSERT_EQ(KLJpegDecodeBlock(&bits, tables, &predictor, block), 64) << trailing;
    EXPECT_EQ(predictor, -2047);
    for (int k = 1; k < 64; ++k) {
      const int position = kKLJpegZigzag[k];
      ASSERT_EQ(block[position], static_cast<int16_t>((k % 2 ? 1023 : -1023) * multipliers[position]))
          << k << ", trailing " << trailing;
    }
  }
}

}  // namespace
