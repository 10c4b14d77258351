// The decompressor: each action kind, overlapping copies, malformed blocks, and round trips of
// klpack's compressor.
#include "gfx/decompress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tools/klpack/compressor.h"

namespace {

// A block with the three streams behind a 28-byte header.
std::vector<uint8_t> Block(uint32_t outLength, const std::vector<uint8_t>& actions,
                           const std::vector<uint8_t>& parameters, const std::vector<uint8_t>& literals) {
  std::vector<uint8_t> b(28 + actions.size() + parameters.size() + literals.size(), 0);
  b[1] = 28;
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(8, outLength);
  put(12, static_cast<uint32_t>(actions.size()));
  put(16, static_cast<uint32_t>(parameters.size()));
  put(20, static_cast<uint32_t>(literals.size()));
  auto at = std::copy(actions.begin(), actions.end(), b.begin() + 28);
  at = std::copy(parameters.begin(), parameters.end(), at);
  std::copy(literals.begin(), literals.end(), at);
  return b;
}

std::vector<uint8_t> Unpack(const std::vector<uint8_t>& block, int64_t* result) {
  std::vector<uint8_t> out(static_cast<size_t>(std::max<int64_t>(KLDecompressedLength(block), 0)));
  *result = KLDecompress(block, out);
  return out;
}

std::vector<uint8_t> Ramp(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
  return v;
}

TEST(Decompress, RepeatOfOneLiteral) {
  int64_t r = 0;
  const auto out = Unpack(Block(6, {1, 0, 6}, {}, {0x41}), &r);
  EXPECT_EQ(r, 6);
  EXPECT_EQ(out, std::vector<uint8_t>(6, 0x41));
}

TEST(Decompress, LiteralActions) {
  int64_t r = 0;
  // One literal, a run of three, and the actions that write nothing (1 1, 1 2, 1 0 m<4).
  const auto out = Unpack(Block(4, {0, 1, 1, 1, 2, 1, 0, 3, 1, 3}, {}, {9, 8, 7, 6}), &r);
  EXPECT_EQ(r, 4);
  EXPECT_EQ(out, (std::vector<uint8_t>{9, 8, 7, 6}));
}

TEST(Decompress, ShortBackReferences) {
  // 320 bytes of ramp as literals, then: action 5 with parameter 9 copies 5 bytes from 9 back;
  // action 200 with parameter 4 copies 4 bytes from 311 back.
  const std::vector<uint8_t> ramp = Ramp(320);
  std::vector<uint8_t> actions;
  std::vector<uint8_t> literals;
  for (size_t i = 0; i < ramp.size(); i += 64) {
    actions.insert(actions.end(), {1, 64});
    literals.insert(literals.end(), ramp.begin() + static_cast<long>(i), ramp.begin() + static_cast<long>(i) + 64);
  }
  actions.insert(actions.end(), {5, 200});
  int64_t r = 0;
  const auto out = Unpack(Block(329, actions, {9, 4}, literals), &r);
  ASSERT_EQ(r, 329);
  std::vector<uint8_t> expected = ramp;
  for (int i = 0; i < 5; ++i) expected.push_back(expected[expected.size() - 9]);
  for (int i = 0; i < 4; ++i) expected.push_back(expected[expected.size() - 311]);
  EXPECT_EQ(out, expected);
}

TEST(Decompress, AbsoluteCopyWithLongLengthOverlaps) {
  // 20 literals, then 2, 0, 1, 44 with parameters 0, 16: 300 bytes from output offset 16. The
  // source overlaps what is being written, so bytes 16..19 repeat with period 4.
  std::vector<uint8_t> literals = Ramp(20);
  int64_t r = 0;
  const auto out = Unpack(Block(320, {1, 20, 2, 0, 1, 44}, {0, 16}, literals), &r);
  ASSERT_EQ(r, 320);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(out[i], literals[i]);
  for (size_t i = 20; i < 320; ++i) ASSERT_EQ(out[i], out[i - 4]) << i;
  EXPECT_EQ(out[20], literals[16]);
}

TEST(Decompress, AbsoluteCopyWithShortLength) {
  int64_t r = 0;
  const auto out = Unpack(Block(8, {1, 5, 2, 3}, {0, 1}, {1, 2, 3, 4, 5}), &r);
  ASSERT_EQ(r, 8);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 2, 3, 4}));
}

TEST(Decompress, CopyOfAsManyBytesAsTheDistance) {
  // After "abc", action 3 with parameter 3 copies from 3 back: the block ends where it starts.
  int64_t r = 0;
  const auto out = Unpack(Block(6, {1, 3, 3}, {3}, {'a', 'b', 'c'}), &r);
  ASSERT_EQ(r, 6);
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcabc");
}

TEST(Decompress, RefusesMalformedBlocks) {
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
    size_t outputSize;
  };
  std::vector<Case> cases = {
      {"no header", {0, 28, 0, 0}, 16},
      {"streams longer than the block", Block(1, {0}, {}, {}), 16},
      {"output longer than the buffer", Block(8, {1, 0, 8}, {}, {7}), 4},
      {"literal stream runs out", Block(4, {1, 4}, {}, {1, 2}), 16},
      {"action stream runs out inside an action", Block(4, {1}, {}, {}), 16},
      {"repeat length missing", Block(4, {1, 0}, {}, {1}), 16},
      {"long length missing", Block(4, {0, 2, 0, 1}, {0, 0}, {1}), 16},
      {"parameter stream runs out", Block(4, {0, 3}, {}, {1}), 16},
      {"copy from before the start", Block(8, {0, 0, 5}, {9}, {1, 2}), 16},
      {"far copy from before the start", Block(8, {0, 0, 200}, {2}, {1, 2}), 16},
      {"absolute copy of unwritten output", Block(8, {0, 2, 3}, {0, 5}, {1}), 16},
      {"absolute copy reads its own target", Block(8, {0, 2, 3}, {0, 1}, {1}), 16},
      {"writes past the declared length", Block(3, {1, 4}, {}, {1, 2, 3, 4}), 16},
      {"writes fewer bytes than declared", Block(6, {1, 4}, {}, {1, 2, 3, 4}), 16},
  };
  // A header length that puts the streams past the block.
  Case far{"header length past the block", Block(1, {0}, {}, {5}), 16};
  far.block[1] = 250;
  cases.push_back(far);
  // Lengths whose sum wraps in 32 bits.
  Case wrap{"stream lengths that wrap", Block(1, {0}, {}, {5}), 16};
  wrap.block[16] = wrap.block[17] = wrap.block[18] = wrap.block[19] = 0xFF;
  cases.push_back(wrap);

  for (const Case& c : cases) {
    // Exact-size copies, so that AddressSanitizer sees any read past the block or output.
    std::vector<uint8_t> block(c.block);
    std::vector<uint8_t> out(c.outputSize);
    EXPECT_LT(KLDecompress(block, out), 0) << c.what;
  }
}

TEST(Decompress, RefusesEveryTruncationOfAValidBlock) {
  std::vector<uint8_t> data;
  for (int i = 0; i < 2000; ++i) data.push_back(static_cast<uint8_t>((i / 7) % 13 + (i % 5 == 0 ? i : 0)));
  const std::vector<uint8_t> block = klpack::Compress(data);
  for (size_t size = 0; size < block.size(); ++size) {
    std::vector<uint8_t> cut(block.begin(), block.begin() + static_cast<long>(size));
    std::vector<uint8_t> out(data.size());
    ASSERT_LT(KLDecompress(cut, out), 0) << size;
  }
}

// Varied data that klpack compresses and the decompressor restores.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Corpus() {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> corpus;
  const std::string text =
      "The atom travels along a shortest path of free cells. Every complete 2 x 2 square of one "
      "colour around the arriving atom is a molecule, and its atoms are taken. ";
  std::string prose;
  for (int i = 0; i < 60; ++i) prose += text.substr(static_cast<size_t>(i % 17)) + std::to_string(i * i);
  corpus.emplace_back("text", std::vector<uint8_t>(prose.begin(), prose.end()));

  // A palettised picture: soft gradients, a circle and a stripe pattern, 176 x 220 indices.
  std::vector<uint8_t> picture;
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < 176; ++x) {
      int v = (x / 11 + y / 14) & 15;
      if ((x - 88) * (x - 88) + (y - 110) * (y - 110) < 40 * 40) v = 200 + ((x + y) & 3);
      if (y > 180) v = 100 + (x % 9);
      picture.push_back(static_cast<uint8_t>(v));
    }
  }
  corpus.emplace_back("picture", picture);

  std::vector<uint8_t> runs;
  for (int i = 0; i < 40; ++i) runs.insert(runs.end(), static_cast<size_t>(1 + i * 37 % 700), static_cast<uint8_t>(i));
  corpus.emplace_back("runs", runs);

  std::mt19937 random(1234);
  std::vector<uint8_t> noise(5000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  corpus.emplace_back("random", noise);

  // Larger than 64 KiB: references beyond the absolute form's reach must use the short forms.
  std::vector<uint8_t> big;
  for (int i = 0; i < 150000; ++i) big.push_back(static_cast<uint8_t>((i % 300) < 150 ? i % 251 : (i * 13) >> 4));
  corpus.emplace_back("large", big);

  corpus.emplace_back("empty", std::vector<uint8_t>{});
  corpus.emplace_back("one byte", std::vector<uint8_t>{42});
  return corpus;
}

TEST(Decompress, RoundTripsKlpackCompression) {
  for (const auto& [name, data] : Corpus()) {
    const std::vector<uint8_t> block = klpack::Compress(data);
    ASSERT_EQ(KLDecompressedLength(block), static_cast<int64_t>(data.size())) << name;
    std::vector<uint8_t> out(data.size());
    ASSERT_EQ(KLDecompress(block, out), static_cast<int64_t>(data.size())) << name;
    EXPECT_EQ(out, data) << name;
    if (name == "text" || name == "picture" || name == "runs" || name == "large") {
      EXPECT_LT(block.size() * 2, data.size()) << name << " should shrink to under half";
    }
    if (name == "random") {
      EXPECT_LT(block.size(), data.size() + data.size() / 50 + 64);
    }
  }
}

// Copies and literals at every short distance, length and room left before the end: the
// decoder copies in wide steps where there is room, and the bytes must be those of a
// byte-by-byte forward copy, with nothing written past the declared length.
TEST(Decompress, CopiesNearTheirSourceAndNearTheEndMatchAByteByByteCopy) {
  auto literalActions = [](std::vector<uint8_t>& actions, size_t n) {
    if (n >= 3) {
      actions.insert(actions.end(), {1, static_cast<uint8_t>(n)});
    } else {
      actions.insert(actions.end(), n, 0);
    }
  };
  for (size_t prefix = 1; prefix <= 40; prefix += 3) {
    for (size_t offset = 0; offset < prefix; offset += 2) {
      for (size_t count = 3; count <= 40; count += 5) {
        for (size_t tail : {0, 1, 7, 14, 15, 16, 30}) {
          const std::vector<uint8_t> literals = Ramp(prefix + tail);
          std::vector<uint8_t> actions;
          literalActions(actions, prefix);
          actions.insert(actions.end(), {2, static_cast<uint8_t>(count)});
          literalActions(actions, tail);
          const std::vector<uint8_t> parameters = {static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset)};
          std::vector<uint8_t> want(literals.begin(), literals.begin() + static_cast<std::ptrdiff_t>(prefix));
          for (size_t i = 0; i < count; ++i) want.push_back(want[offset + i]);
          want.insert(want.end(), literals.begin() + static_cast<std::ptrdiff_t>(prefix), literals.end());
          const std::vector<uint8_t> block = Block(static_cast<uint32_t>(want.size()), actions, parameters, literals);
          std::vector<uint8_t> out(want.size() + 32, 0xA5);  // the guard bytes past the length stay
          ASSERT_EQ(KLDecompress(block, out), static_cast<int64_t>(want.size()));
          ASSERT_TRUE(std::equal(want.begin(), want.end(), out.begin()))
              << "prefix " << prefix << " offset " << offset << " count " << count << " tail " << tail;
          ASSERT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(want.size()), out.end(),
                                  [](uint8_t b) { return b == 0xA5; }))
              << "written past the length: prefix " << prefix << " count " << count << " tail " << tail;
        }
      }
    }
  }
}

}  // namespace
