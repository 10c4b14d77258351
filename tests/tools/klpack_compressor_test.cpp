// klpack's compressor: every block decodes back to its input with the engine's decompressor,
// and on small inputs its size and action count are those of an exhaustive search over every
// action the block format has.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gfx/decompress.h"
#include "tools/klpack/compressor.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Input {
  std::string name;
  Bytes data;
};

Bytes Noise(size_t n, uint32_t seed, int alphabet = 256) {
  std::mt19937 random(seed);
  Bytes v(n);
  for (uint8_t& b : v) b = static_cast<uint8_t>(random() % static_cast<uint32_t>(alphabet));
  return v;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes v;
  for (const Bytes& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

Bytes Repeated(const Bytes& unit, size_t times) {
  Bytes v;
  for (size_t i = 0; i < times; ++i) v.insert(v.end(), unit.begin(), unit.end());
  return v;
}

// Inputs at the edges of the format: the ends of each form's lengths and reach, runs longer
// than any length, sources on both sides of the absolute form's 64 KiB limit, nothing to find.
std::vector<Input> AwkwardInputs() {
  const Bytes block300 = Noise(300, 7);
  const Bytes block600 = Noise(600, 8);
  return {
      {"empty", {}},
      {"one_byte", {42}},
      {"two_equal_bytes", {5, 5}},
      {"three_equal_bytes", {5, 5, 5}},
      {"run_of_4", Bytes(4, 9)},
      {"run_of_255", Bytes(255, 9)},
      {"run_of_256", Bytes(256, 9)},
      {"run_longer_than_a_16_bit_length", Bytes(70000, 0)},
      {"noise_then_a_run_past_64k", Concat({Noise(70000, 1), Bytes(5000, 3), Noise(10, 2)})},
      {"period_2", Repeated({1, 2}, 1000)},
      {"period_3_past_64k", Repeated({1, 2, 3}, 23000)},
      {"repeat_at_distance_255", Concat({Noise(255, 3), Noise(255, 3), Noise(255, 3)})},
      {"repeat_at_distance_256", Repeated(Noise(256, 4), 3)},
      {"repeat_at_distance_300", Repeated(block300, 4)},
      {"repeat_at_distance_507", Repeated(Noise(507, 5), 3)},
      {"repeat_at_distance_508", Repeated(Noise(508, 6), 3)},
      {"repeat_at_distance_600", Repeated(block600, 3)},
      {"repeat_longer_than_a_16_bit_length", Repeated(Noise(1000, 9), 70)},
      {"first_64k_repeated_after_it", Concat({Noise(65536, 10), Noise(65536, 10), Noise(300, 10)})},
      {"source_straddles_64k", Concat({Noise(65500, 11), Noise(100, 12), Noise(5000, 13), Noise(100, 12)})},
      {"noise_past_64k", Noise(70000, 14)},
      {"small_alphabet", Noise(20000, 15, 3)},
  };
}

class KlpackRoundTrip : public testing::TestWithParam<Input> {};

TEST_P(KlpackRoundTrip, DecodesToTheInput) {
  const Bytes& data = GetParam().data;
  const Bytes block = klpack::Compress(data);
  ASSERT_EQ(KLDecompressedLength(block), static_cast<int64_t>(data.size()));
  ASSERT_GE(KLDecompressedLengthLimit(block), static_cast<int64_t>(data.size()));
  // Exact-size buffers, so that AddressSanitizer sees any read or write past either.
  Bytes out(data.size());
  ASSERT_EQ(KLDecompress(block, out), static_cast<int64_t>(data.size()));
  EXPECT_TRUE(out == data);
  // Nothing is coded worse than as literals: 28 bytes of header, 2 per run of 255.
  EXPECT_LE(block.size(), 28 + data.size() + 2 * ((data.size() + 254) / 255));
}

INSTANTIATE_TEST_SUITE_P(Inputs, KlpackRoundTrip, testing::ValuesIn(AwkwardInputs()),
                         [](const testing::TestParamInfo<Input>& param) { return param.param.name; });

// The shortest block of `data` (with the fewest actions among the shortest), by trying every
// action of the format at every position: lengths and actions of the streams, header apart. A
// copy from one place can be cut to any shorter length at the same cost, so each form's longest
// copy over all its distances or sources gives all the lengths it can code.
std::pair<size_t, size_t> ExhaustiveOptimum(const Bytes& data) {
  const size_t n = data.size();
  // common[s][p]: how many bytes from p on equal those from s on.
  std::vector<std::vector<uint16_t>> common(n + 1, std::vector<uint16_t>(n + 1, 0));
  for (size_t s = n; s-- > 0;) {
    for (size_t p = n; p-- > 0;)
      common[s][p] = data[s] == data[p] ? static_cast<uint16_t>(common[s + 1][p + 1] + 1) : 0;
  }
  std::vector<std::pair<size_t, size_t>> best(n + 1, {SIZE_MAX, SIZE_MAX});
  best[0] = {0, 0};
  auto relax = [&](size_t p, size_t least, size_t most, size_t bytes) {
    for (size_t length = least; length <= most && p + length <= n; ++length) {
      const size_t cost = bytes == 0 ? length + 2 : bytes;  // 0: a run of literals
      best[p + length] = std::min(best[p + length], {best[p].first + cost, best[p].second + 1});
    }
  };
  for (size_t p = 0; p < n; ++p) {
    size_t repeat = 1, nearest = 0, farthest = 0, absolute = 0;
    while (p + repeat < n && data[p + repeat] == data[p]) ++repeat;
    for (size_t d = 3; d <= 255 && d <= p; ++d)
      nearest = std::max<size_t>(nearest, std::min<size_t>(d, common[p - d][p]));
    for (size_t d = 256; d <= 508 && d <= p; ++d) {
      farthest = std::max<size_t>(farthest, std::min<size_t>(510 - d, common[p - d][p]));
    }
    for (size_t s = 0; s < std::min<size_t>(p, 65536); ++s) absolute = std::max<size_t>(absolute, common[s][p]);
    relax(p, 1, 1, 2);
    relax(p, 3, 255, 0);
    relax(p, 4, std::min<size_t>(repeat, 255), 4);
    relax(p, 3, nearest, 2);
    relax(p, 1, farthest, 2);
    relax(p, 3, std::min<size_t>(absolute, 255), 4);
    relax(p, 256, std::min<size_t>(absolute, 65535), 6);
  }
  return best[n];
}

// The streams' length and the number of actions of a block.
std::pair<size_t, size_t> StreamsAndActions(const Bytes& block) {
  const uint8_t* actions = block.data() + block[1];
  const size_t actionBytes = block[12] | block[13] << 8 | block[14] << 16 | static_cast<size_t>(block[15]) << 24;
  size_t count = 0;
  for (size_t i = 0; i < actionBytes; ++count) {
    // A literal or a short copy is one byte; runs, repeats and absolute copies say their length.
    const uint8_t c = actions[i];
    if (c == 1) {
      i += actions[i + 1] == 0 ? 3 : 2;
    } else if (c == 2) {
      i += actions[i + 1] <= 2 ? 4 : 2;
    } else {
      i += 1;
    }
  }
  return {block.size() - block[1], count};
}

TEST(KlpackCompressor, FindsTheShortestBlockAnExhaustiveSearchFinds) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "The atom travels " + std::to_string(i * 37 % 11) + " cells; ";
  Bytes picture;  // rows of 40 indices with flat spans and an edge that moves
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x)
      picture.push_back(static_cast<uint8_t>(x < 10 + y / 3 ? 1 : x < 30 ? 7 + (x + y) % 2 : 4));
  }
  const Bytes far = Noise(600, 26);
  const std::vector<Input> inputs = {
      {"text", Bytes(text.begin(), text.end())},
      {"picture", picture},
      {"small alphabet", Noise(1500, 21, 3)},
      {"runs and copies at the far distances", Concat({Noise(300, 22), Bytes(40, 1), Noise(300, 22), Noise(200, 23),
                                                       Bytes(600, 2), Noise(260, 23), Noise(50, 24)})},
      {"noise", Noise(700, 25)},
      {"two bytes from 350 back between copies",
       Concat({far, Bytes(far.begin(), far.begin() + 100), Bytes(far.begin() + 350, far.begin() + 352),
               Bytes(far.begin() + 102, far.begin() + 200)})},
  };
  for (const Input& input : inputs) {
    EXPECT_EQ(StreamsAndActions(klpack::Compress(input.data)), ExhaustiveOptimum(input.data)) << input.name;
  }
}

}  // namespace
