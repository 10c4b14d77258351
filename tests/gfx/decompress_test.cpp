// The decompressor: each action kind, overlapping copies, malformed blocks, round trips of
// klpack's compressor, and the fast loop against the careful step alone.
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

// Both decoders on exact-size copies of `block` (so that AddressSanitizer sees any read past it)
// and an output with guard bytes past the declared length: the same result, the same bytes, and
// the guards untouched, whether the block is refused or not.
void ExpectFastMatchesCareful(const std::vector<uint8_t>& block, const std::string& what) {
  const int64_t declared = std::max<int64_t>(KLDecompressedLength(block), 0);
  const size_t size = static_cast<size_t>(std::min<int64_t>(declared, 1 << 20));
  std::vector<uint8_t> fast(size + 40, 0xA5), careful(size + 40, 0xA5);
  const int64_t fastResult = KLDecompress(std::vector<uint8_t>(block), fast);
  const int64_t carefulResult = KLDecompressCarefully(std::vector<uint8_t>(block), careful);
  ASSERT_EQ(fastResult, carefulResult) << what;
  ASSERT_TRUE(
      std::all_of(fast.begin() + static_cast<std::ptrdiff_t>(size), fast.end(), [](uint8_t b) { return b == 0xA5; }))
      << "written past the length: " << what;
  if (fastResult < 0) return;
  ASSERT_TRUE(std::equal(careful.begin(), careful.begin() + fastResult, fast.begin())) << what;
}

// Data whose blocks use every action kind: text, short periods (as in sounds), long runs, a
// picture's repeated rows, and noise.
std::vector<uint8_t> MixedData(size_t size) {
  std::vector<uint8_t> data;
  std::mt19937 random(77);
  const std::string words = "molecule atom colour path square board ";
  while (data.size() < size) {
    switch (random() % 5) {
      case 0:
        for (size_t i = random() % 60; i > 0; --i) data.push_back(static_cast<uint8_t>(words[random() % words.size()]));
        break;
      case 1: {
        const size_t period = 1 + random() % 20;
        const size_t count = random() % 300;
        const size_t from = data.size();
        for (size_t i = 0; i < period; ++i) data.push_back(static_cast<uint8_t>(random()));
        for (size_t i = 0; i < count; ++i) data.push_back(data[from + i]);
        break;
      }
      case 2: data.insert(data.end(), random() % 600, static_cast<uint8_t>(random())); break;
      case 3:
        if (data.size() > 700) {
          const size_t from = data.size() - 1 - random() % 700;
          for (size_t i = random() % 200; i > 0; --i) data.push_back(data[from + i % 64]);
        }
        break;
      default:
        for (size_t i = random() % 400; i > 0; --i) data.push_back(static_cast<uint8_t>(random()));
    }
  }
  data.resize(size);
  return data;
}

// Every output length up to a few hundred bytes and some larger: the block's last actions fall
// at every place before and inside the fast loop's margins.
TEST(DecompressFastLoop, MatchesTheCarefulStepAtEveryLength) {
  const std::vector<uint8_t> data = MixedData(70000);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 600; ++n) lengths.push_back(n);
  for (size_t n : {1000, 4095, 4096, 4097, 20000, 65535, 65536, 65537, 70000}) lengths.push_back(n);
  for (size_t n : lengths) {
    const std::vector<uint8_t> input(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<uint8_t> block = klpack::Compress(input);
    std::vector<uint8_t> out(n);
    ASSERT_EQ(KLDecompress(block, out), static_cast<int64_t>(n)) << n;
    ASSERT_EQ(out, input) << n;
    ASSERT_NO_FATAL_FAILURE(ExpectFastMatchesCareful(block, "length " + std::to_string(n)));
  }
}

// One action of each kind, with counts and distances on both sides of the wide steps' widths,
// after `prefix` literals and before `tail` more: its bytes end at every place before and inside
// the fast loop's margins, near the start (where short copies may reach before it) and past it,
// and copies reaching exactly to the start or one byte before it.
TEST(DecompressFastLoop, MatchesTheCarefulStepForEveryActionNearTheEnds) {
  struct Form {
    std::vector<uint8_t> actions, parameters, literals;
    size_t writes;  // bytes of output when the form is well-formed
    bool refused = false;
  };
  for (size_t prefix : {20, 300, 505, 600}) {
    std::vector<Form> forms = {{{0}, {}, {7}, 1},
                               {{1, 1}, {}, {}, 0},
                               {{1, 2}, {}, {}, 0},
                               {{1, 0, 3}, {}, {}, 0},
                               {{1, 255, 1, 100}, {}, Ramp(355), 355},
                               {{1, 255, 1, 255, 1, 3}, {}, Ramp(513), 513}};
    for (uint8_t n : {3, 16, 17, 31, 32, 33, 255}) forms.push_back({{1, n}, {}, Ramp(n), n});
    for (uint8_t m : {4, 16, 17, 32, 33, 255}) forms.push_back({{1, 0, m}, {}, {9}, m});
    for (uint8_t count : {3, 16, 31, 32, 33, 255}) {
      for (size_t distance : {size_t{count}, size_t{255}, prefix, prefix + 1}) {
        if (distance >= count && distance <= 255) {
          forms.push_back({{count}, {static_cast<uint8_t>(distance)}, {}, count, distance > prefix});
        }
      }
    }
    for (size_t distance : {size_t{256}, size_t{300}, size_t{508}, prefix, prefix + 1}) {
      if (distance < 256 || distance > 508) continue;
      for (uint8_t count : {0, 1, 2, 31, 32, 33, 200}) {
        if (count < 511 - distance) {
          forms.push_back({{static_cast<uint8_t>(511 - distance)}, {count}, {}, count, count > 0 && distance > prefix});
        }
      }
    }
    for (size_t distance : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 300}) {
      if (distance > prefix) continue;
      const size_t offset = prefix - distance;
      const std::vector<uint8_t> at = {static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset)};
      for (uint8_t count : {3, 4, 15, 16, 17, 33, 255}) forms.push_back({{2, count}, at, {}, count});
      forms.push_back({{2, 0, 3, 232}, at, {}, 1000});
    }
    // A source at the write position itself: not yet written.
    forms.push_back({{2, 3}, {static_cast<uint8_t>(prefix >> 8), static_cast<uint8_t>(prefix)}, {}, 3, true});
    for (const Form& form : forms) {
      for (size_t tail = 0; tail <= 40; ++tail) {
        std::vector<uint8_t> actions;
        std::vector<uint8_t> literals = Ramp(prefix);
        for (size_t i = 0; i < prefix; i += 100) {
          actions.insert(actions.end(), {1, static_cast<uint8_t>(std::min<size_t>(100, prefix - i))});
        }
        actions.insert(actions.end(), form.actions.begin(), form.actions.end());
        literals.insert(literals.end(), form.literals.begin(), form.literals.end());
        actions.insert(actions.end(), tail, 0);
        for (size_t i = 0; i < tail; ++i) literals.push_back(static_cast<uint8_t>(i));
        const size_t length = prefix + form.writes + tail;
        const auto block = Block(static_cast<uint32_t>(length), actions, form.parameters, literals);
        const std::string what = "prefix " + std::to_string(prefix) + " action " + std::to_string(form.actions[0]) +
                                 " " + std::to_string(form.actions.size() > 1 ? form.actions[1] : -1) + " writing " +
                                 std::to_string(form.writes) + " tail " + std::to_string(tail);
        std::vector<uint8_t> out(length);
        ASSERT_EQ(KLDecompress(block, out), form.refused ? -1 : static_cast<int64_t>(length)) << what;
        ASSERT_NO_FATAL_FAILURE(ExpectFastMatchesCareful(block, what));
        // Declared a few bytes short: the last actions write past it and are refused.
        if (length >= 5) {
          const auto shorter = Block(static_cast<uint32_t>(length - 5), actions, form.parameters, literals);
          std::vector<uint8_t> exact(length - 5);
          ASSERT_EQ(KLDecompress(shorter, exact), -1) << what;
          ASSERT_NO_FATAL_FAILURE(ExpectFastMatchesCareful(shorter, what + " declared 5 short"));
        }
      }
    }
  }
}

// Every byte of a valid block set to values that change its meaning (another action kind, a
// zero or full count, a farther source), its declared length moved, and every truncation:
// the fast loop refuses exactly what the careful step refuses.
TEST(DecompressFastLoop, RefusesWhatTheCarefulStepRefuses) {
  const std::vector<uint8_t> data = MixedData(3000);
  const std::vector<uint8_t> block = klpack::Compress(data);
  for (size_t at = 0; at < block.size(); ++at) {
    for (int value : {0, 1, 2, 3, 4, 31, 32, 33, 255}) {
      std::vector<uint8_t> changed = block;
      changed[at] = static_cast<uint8_t>(value);
      ASSERT_NO_FATAL_FAILURE(
          ExpectFastMatchesCareful(changed, "byte " + std::to_string(at) + " = " + std::to_string(value)));
    }
  }
  for (int delta : {-40, -33, -32, -31, -1, 1, 31, 32, 33}) {
    std::vector<uint8_t> changed = block;
    const uint32_t declared = static_cast<uint32_t>(static_cast<int64_t>(data.size()) + delta);
    for (int i = 0; i < 4; ++i) changed[8 + i] = static_cast<uint8_t>(declared >> (8 * i));
    ASSERT_NO_FATAL_FAILURE(ExpectFastMatchesCareful(changed, "declared length " + std::to_string(declared)));
  }
  for (size_t size = 0; size < block.size(); ++size) {
    ASSERT_NO_FATAL_FAILURE(
        ExpectFastMatchesCareful(std::vector<uint8_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size)),
                                 "cut at " + std::to_string(size)));
  }
}

// Random action streams, mostly well-formed, with every kind the compressor never writes (runs
// of one or two literals, repeats under four, zero-length and long copies, far copies of few
// bytes, overlapping copies of every short period) and sources that reach before the start.
TEST(DecompressFastLoop, MatchesTheCarefulStepOnRandomActions) {
  std::mt19937 random(2024);
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> actions, parameters, literals;
    size_t written = 0;
    const int count = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) {
      const uint32_t kind = random() % 8;
      if (kind == 0) {
        actions.push_back(0);
        literals.push_back(static_cast<uint8_t>(random()));
        written += 1;
      } else if (kind == 1) {
        const uint8_t n = static_cast<uint8_t>(random() % 4 == 0 ? random() % 3 : random());
        actions.insert(actions.end(), {1, n});
        if (n >= 3) {
          for (int k = 0; k < n; ++k) literals.push_back(static_cast<uint8_t>(random()));
          written += n;
        }
      } else if (kind == 2) {
        const uint8_t m = static_cast<uint8_t>(random() % 4 == 0 ? random() % 5 : random());
        actions.insert(actions.end(), {1, 0, m});
        literals.push_back(static_cast<uint8_t>(random()));
        if (m >= 4) written += m;
      } else if (kind <= 4) {
        // An absolute copy, mostly from a source already written, at every short distance.
        size_t length = random() % 2 == 0 ? 3 + random() % 60 : random() % 3000;
        const size_t distance = 1 + (random() % 2 == 0 ? random() % 40 : random() % (written + 2));
        const size_t offset = written >= distance && random() % 16 != 0 ? written - distance : random() % 70000;
        if (length >= 3 && length <= 255) {
          actions.insert(actions.end(), {2, static_cast<uint8_t>(length)});
        } else {
          actions.insert(actions.end(), {2, static_cast<uint8_t>(random() % 3), static_cast<uint8_t>(length >> 8),
                                         static_cast<uint8_t>(length)});
        }
        parameters.insert(parameters.end(), {static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(offset)});
        written += length;
      } else {
        const uint8_t c = static_cast<uint8_t>(3 + random() % 253);
        const uint8_t b = static_cast<uint8_t>(random());
        actions.push_back(c);
        parameters.push_back(b);
        written += c > b ? b : c;
      }
    }
    // Now and then a stream cut short, a declared length a little off, or a byte changed.
    uint32_t declared = static_cast<uint32_t>(written);
    if (random() % 8 == 0) declared += static_cast<uint32_t>(random() % 5) - 2;
    std::vector<uint8_t> block = Block(declared, actions, parameters, literals);
    if (random() % 8 == 0) block.resize(block.size() - random() % std::min<size_t>(block.size(), 8));
    if (random() % 8 == 0) block[28 + random() % (block.size() - 28)] ^= static_cast<uint8_t>(1 + random() % 255);
    ASSERT_NO_FATAL_FAILURE(ExpectFastMatchesCareful(block, "round " + std::to_string(round)));
  }
}

}  // namespace
