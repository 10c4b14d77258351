// The general-purpose decompressor: three streams (actions, parameters, literals) that copy
// literals, repeat bytes and copy earlier output.
//
// Block layout (little-endian):
//   0  1  not read           1  1  header length h (the action stream starts there)
//   2  6  not read           8  4  output length
//  12  4  action bytes      16  4  parameter bytes     20  4  literal bytes    24  4  not used
//   h .. : action stream, then parameter stream, then literal stream.
// Actions:
//   0          one literal
//   1 n        n >= 3: n literals; n = 0: m (next action byte) >= 4 repeats one literal m times
//   2 t hi lo  copy from output offset 256 hi + lo (hi, lo from the parameters): t bytes,
//              or for t <= 2 a length of 256 a + b from the next two action bytes
//   c b        c >= 3 (b from the parameters): c > b copies b bytes from 511 - c back,
//              else c bytes from b back
// Copies run byte by byte forwards, so an overlapping source repeats what was just written.
//
// The block may come from outside the program: every stream read and every copy source and
// target is checked, and a block that reaches outside fails.
//
// Two loops decode the actions. The fast loop runs while the action stream has a whole action
// left and each action's copy leaves kSlack bytes of output and of block behind it: it checks
// each stream once per action and copies in wide steps, which may read and write up to kSlack
// bytes past the count (later actions rewrite what it scribbles). Every action it does not take
// (the last few action bytes, copies near the end of the output, malformed actions) goes to the
// careful step, which checks every byte it reads; both refuse the same blocks.
#include "gfx/decompress.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/byte_order.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The lengths up to and including the literal stream's must be present.
constexpr size_t kLengthsEnd = 24;

// The most action bytes one action takes (2, t = 0, and a 16-bit length).
constexpr ptrdiff_t kLongestAction = 4;

// How far past its count a wide copy may read and write.
constexpr ptrdiff_t kSlack = 32;

// The farthest a short copy reaches back (511 - 3): past that much output, none can reach
// before its start.
constexpr ptrdiff_t kFarthestShortCopy = 508;

struct Decoder {
  const uint8_t* act;
  const uint8_t* actEnd;
  const uint8_t* par;
  const uint8_t* parEnd;
  const uint8_t* lit;
  const uint8_t* litEnd;
  const uint8_t* blockEnd;
  uint8_t* start;
  uint8_t* out;
  uint8_t* limit;
};

// 16 or 32 bytes moved as one: everything is read before anything is written.
#if defined(__SSE2__)
inline void Copy16(uint8_t* to, const uint8_t* from) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
}

inline void Copy32(uint8_t* to, const uint8_t* from) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), high);
}

inline void Fill16(uint8_t* to, uint8_t value) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_set1_epi8(static_cast<char>(value)));
}
#else
inline void Copy16(uint8_t* to, const uint8_t* from) {
  uint8_t v[16];
  std::memcpy(v, from, 16);
  std::memcpy(to, v, 16);
}

inline void Copy32(uint8_t* to, const uint8_t* from) {
  uint8_t v[32];
  std::memcpy(v, from, 32);
  std::memcpy(to, v, 32);
}

inline void Fill16(uint8_t* to, uint8_t value) { std::memset(to, value, 16); }
#endif

// Copies `count` bytes in steps of 16, writing up to 15 bytes past the count. The source must not
// overlap the target or lie at least 16 bytes behind it.
inline void WideCopy(uint8_t* to, const uint8_t* from, size_t count) {
  size_t i = 0;
  do {
    Copy16(to + i, from + i);
    i += 16;
  } while (i < count);
}

// Copies `count` bytes from `distance` (>= 1) back as a forward byte-by-byte copy would, in wide
// steps: writes up to kSlack bytes past the count.
inline void WideCopyBack(uint8_t* to, size_t distance, size_t count) {
  const uint8_t* from = to - distance;
  if (distance >= count && count <= 32) {
    Copy32(to, from);
  } else if (distance >= 16) {
    WideCopy(to, from, count);
  } else if (distance >= 8) {
    // A period of 8 to 15 bytes: each store of the source's first 16 bytes puts one whole period
    // in place, and none reads what an earlier one wrote, so none waits for it.
    uint8_t pattern[16];
    std::memcpy(pattern, from, 16);
    for (size_t i = 0; i < count; i += distance) std::memcpy(to + i, pattern, 16);
  } else {
    // A period of 1 to 7 bytes, repeated over 8 bytes and stored in steps of whole periods.
    static constexpr uint8_t kSteps[8] = {0, 16, 16, 6, 16, 5, 6, 7};
    uint64_t pattern = 0;
    std::memcpy(&pattern, from, 8);
    // The first `distance` bytes in memory order, copied over the rest.
    if constexpr (std::endian::native == std::endian::little) {
      pattern &= ~uint64_t{0} >> (64 - 8 * distance);
      for (size_t shift = 8 * distance; shift < 64; shift *= 2) pattern |= pattern << shift;
    } else {
      pattern &= ~uint64_t{0} << (64 - 8 * distance);
      for (size_t shift = 8 * distance; shift < 64; shift *= 2) pattern |= pattern >> shift;
    }
    const size_t step = kSteps[distance];
    if (step == 16) {
      // 1, 2 or 4 bytes: the 8 bytes repeat themselves, so the stores can be 16 wide.
      const uint64_t twice[2] = {pattern, pattern};
      for (size_t i = 0; i < count; i += 16) std::memcpy(to + i, twice, 16);
    } else {
      for (size_t i = 0; i < count; i += step) std::memcpy(to + i, &pattern, 8);
    }
  }
}

// One action, every read and write checked. False when the action is malformed.
bool CarefulStep(Decoder& s) {
  auto take = [](const uint8_t*& next, const uint8_t* end, size_t* value) {
    if (next == end) return false;
    *value = *next++;
    return true;
  };
  const size_t written = static_cast<size_t>(s.out - s.start);
  const size_t room = static_cast<size_t>(s.limit - s.out);
  auto literals = [&](size_t count) {
    if (static_cast<size_t>(s.litEnd - s.lit) < count || room < count) return false;
    std::memcpy(s.out, s.lit, count);
    s.lit += count;
    s.out += count;
    return true;
  };
  // Copies run forwards byte by byte, so an overlapping source repeats what was just written: the
  // bytes are those of whole periods of `distance` bytes. Each step copies all the periods
  // written so far and the source's own, so the steps double.
  auto copyBack = [&](size_t distance, size_t count) {
    if (count == 0) return true;
    if (distance == 0 || distance > written || room < count) return false;
    const uint8_t* const from = s.out - distance;
    for (size_t done = 0; done < count;) {
      const size_t step = std::min(done + distance, count - done);
      std::memcpy(s.out + done, from, step);
      done += step;
    }
    s.out += count;
    return true;
  };

  size_t c = 0;
  if (!take(s.act, s.actEnd, &c)) return false;
  if (c == 0) return literals(1);
  if (c == 1) {
    size_t n = 0;
    if (!take(s.act, s.actEnd, &n)) return false;
    if (n >= 3) return literals(n);
    if (n != 0) return true;
    size_t m = 0;
    if (!take(s.act, s.actEnd, &m)) return false;
    if (m < 4) return true;
    size_t v = 0;
    if (!take(s.lit, s.litEnd, &v) || room < m) return false;
    std::memset(s.out, static_cast<int>(v), m);
    s.out += m;
    return true;
  }
  if (c == 2) {
    size_t t = 0, hi = 0, lo = 0;
    if (!take(s.act, s.actEnd, &t) || !take(s.par, s.parEnd, &hi) || !take(s.par, s.parEnd, &lo)) return false;
    size_t count = t;
    if (t <= 2) {
      size_t first = 0, second = 0;
      if (!take(s.act, s.actEnd, &first) || !take(s.act, s.actEnd, &second)) return false;
      count = 256 * first + second;
    }
    // The source must start before the write position.
    const size_t offset = 256 * hi + lo;
    if (count != 0 && offset >= written) return false;
    return copyBack(written - offset, count);
  }
  size_t b = 0;
  if (!take(s.par, s.parEnd, &b)) return false;
  return c > b ? copyBack(511 - c, b) : copyBack(b, c);
}

// Runs the actions while each fits the fast loop's margins, and returns at the first that does
// not (or near the end of the action stream) with the decoder standing before it. It refuses
// nothing itself: a malformed action is left to the careful step. kNearStart runs it while the
// output is short enough for a short copy to reach before it; it returns false once it is not.
template <bool kNearStart>
bool FastLoop(Decoder& s) {
  // Too small a block or output for the slack: everything goes to the careful step.
  if (s.blockEnd - s.act < kSlack || s.limit - s.start < kSlack) return true;
  // The bounds as locals: the output writes cannot change them, so they stay in registers. An
  // action goes fast when its reads end at or before the fast ends, which keep kSlack behind them.
  const uint8_t* const actFastEnd = s.actEnd - std::min(s.actEnd - s.act, kLongestAction - 1);
  const uint8_t* const parEnd = s.parEnd;
  const uint8_t* const litEnd = s.litEnd;
  const uint8_t* const litFastEnd = std::min(litEnd, s.blockEnd - kSlack);
  uint8_t* const start = s.start;
  uint8_t* const limit = s.limit;
  uint8_t* const outFastEnd = limit - kSlack;
  const uint8_t* act = s.act;
  const uint8_t* par = s.par;
  const uint8_t* lit = s.lit;
  uint8_t* out = s.out;
  // Whether `count` more bytes end at or before `end`.
  auto fits = [](const uint8_t* next, const uint8_t* end, size_t count) {
    return end - next >= static_cast<ptrdiff_t>(count);
  };
  bool stopped = true;
  while (act < actFastEnd) {
    if (kNearStart && out - start > kFarthestShortCopy) {
      stopped = false;
      break;
    }
    const size_t c = act[0];
    if (c >= 3) {
      // A short copy never overlaps: its count is at most its distance.
      if (par == parEnd) break;
      const size_t b = *par;
      const size_t count = c > b ? b : c;
      const size_t distance = c > b ? 511 - c : b;
      if ((kNearStart && distance > static_cast<size_t>(out - start)) || !fits(out, outFastEnd, count)) break;
      if (count <= 16) {
        Copy16(out, out - distance);
      } else if (count <= 32) {
        Copy32(out, out - distance);
      } else {
        WideCopy(out, out - distance, count);
      }
      out += count;
      act += 1;
      par += 1;
    } else if (c == 1) {
      const size_t n = act[1];
      if (n >= 3) {
        // Full runs of literals that follow each other (data that does not compress) are copied
        // as one; a joined run that does not fit leaves the first to the checks on its own.
        if (n == 255) {
          size_t total = n;
          const uint8_t* next = act + 2;
          while (next < actFastEnd && next[0] == 1 && next[1] >= 3) {
            total += next[1];
            next += 2;
          }
          if (total > n && fits(lit, litEnd, total) && fits(out, outFastEnd, total)) {
            std::memcpy(out, lit, total);
            lit += total;
            out += total;
            act = next;
            continue;
          }
        }
        if (!fits(lit, litFastEnd, n) || !fits(out, outFastEnd, n)) break;
        if (n <= 32) {
          Copy32(out, lit);
        } else {
          WideCopy(out, lit, n);
        }
        lit += n;
        out += n;
        act += 2;
      } else if (n == 0) {
        const size_t m = act[2];
        if (m < 4) {
          act += 3;
          continue;
        }
        if (lit == litEnd || !fits(out, outFastEnd, m)) break;
        const uint8_t v = *lit++;
        for (size_t i = 0; i < m; i += 16) Fill16(out + i, v);
        out += m;
        act += 3;
      } else {
        act += 2;
      }
    } else if (c == 0) {
      if (lit == litEnd || out == limit) break;
      *out++ = *lit++;
      act += 1;
    } else {
      if (parEnd - par < 2) break;
      size_t count = act[1];
      size_t length = 2;
      if (count <= 2) {
        count = 256 * act[2] + act[3];
        length = 4;
      }
      const size_t offset = 256 * par[0] + par[1];
      const size_t written = static_cast<size_t>(out - start);
      if (count == 0 || offset >= written || !fits(out, outFastEnd, count)) break;
      WideCopyBack(out, written - offset, count);
      out += count;
      act += length;
      par += 2;
    }
  }
  s.act = act;
  s.par = par;
  s.lit = lit;
  s.out = out;
  return stopped;
}

}  // namespace

int64_t KLDecompressedLength(std::span<const uint8_t> block) {
  if (block.size() < 12) return -1;
  return KLReadLE32(block.data() + 8);
}

int64_t KLDecompressedLengthLimit(std::span<const uint8_t> block) {
  if (block.size() < kLengthsEnd) return -1;
  const uint8_t* base = block.data();
  const uint64_t actBytes = KLReadLE32(base + 12);
  if (base[1] + actBytes + KLReadLE32(base + 16) + KLReadLE32(base + 20) > block.size()) return -1;
  // No action writes more than 16384 bytes for each of its action bytes.
  return static_cast<int64_t>(actBytes) * 16384;
}

namespace {

// Checks the header and sets up the streams; false when they do not fit the block or output.
bool StartDecoder(std::span<const uint8_t> block, std::span<uint8_t> output, Decoder* s) {
  if (block.size() < kLengthsEnd) return false;
  const uint8_t* base = block.data();
  const size_t header = base[1];
  const uint64_t outLength = KLReadLE32(base + 8);
  const uint64_t actBytes = KLReadLE32(base + 12);
  const uint64_t parBytes = KLReadLE32(base + 16);
  const uint64_t litBytes = KLReadLE32(base + 20);
  if (header + actBytes + parBytes + litBytes > block.size()) return false;
  if (outLength > output.size()) return false;
  s->act = base + header;
  s->actEnd = s->act + actBytes;
  s->par = s->actEnd;
  s->parEnd = s->par + parBytes;
  s->lit = s->parEnd;
  s->litEnd = s->lit + litBytes;
  s->blockEnd = base + block.size();
  s->start = output.data();
  s->out = s->start;
  s->limit = s->start + outLength;
  return true;
}

// A block whose actions fall short of the length it declares would leave output unwritten.
int64_t Finish(const Decoder& s) { return s.out == s.limit ? s.limit - s.start : -1; }

}  // namespace

int64_t KLDecompress(std::span<const uint8_t> block, std::span<uint8_t> output) {
  Decoder s{};
  if (!StartDecoder(block, output, &s)) return -1;
  while (s.act != s.actEnd) {
    if (s.out - s.start <= kFarthestShortCopy) {
      if (!FastLoop<true>(s)) continue;
    } else {
      FastLoop<false>(s);
    }
    if (s.act != s.actEnd && !CarefulStep(s)) return -1;
  }
  return Finish(s);
}

int64_t KLDecompressCarefully(std::span<const uint8_t> block, std::span<uint8_t> output) {
  Decoder s{};
  if (!StartDecoder(block, output, &s)) return -1;
  while (s.act != s.actEnd) {
    if (!CarefulStep(s)) return -1;
  }
  return Finish(s);
}
