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
#include "gfx/decompress.h"

#include <cstring>

#include "core/byte_order.h"

namespace {

// The lengths up to and including the literal stream's must be present.
constexpr size_t kLengthsEnd = 24;

struct Stream {
  const uint8_t* next;
  const uint8_t* end;
  bool take(uint8_t* value) {
    if (next == end) return false;
    *value = *next++;
    return true;
  }
  bool has(size_t count) const { return static_cast<size_t>(end - next) >= count; }
};

// The step of the wide copies: they may read and write up to kWide - 1 bytes past the count.
constexpr size_t kWide = 16;

// Copies `count` bytes in whole steps of kWide. The caller has made sure that `out` has room for
// count + kWide - 1 bytes and that `source` may be read as far; a source behind `out` must be at
// least kWide back, so that every step reads only what an earlier step or action wrote.
inline void WideCopy(uint8_t* out, const uint8_t* source, size_t count) {
  for (size_t i = 0; i < count; i += kWide) std::memcpy(out + i, source + i, kWide);
}

// Copies `count` bytes from `from` bytes back (from >= 1), byte by byte when they overlap.
// `slack` is the room for output past the count: with enough, the copy runs in wide steps.
void CopyBack(uint8_t* out, size_t from, size_t count, size_t slack) {
  const uint8_t* source = out - from;
  if (from >= kWide && slack >= kWide - 1) {
    WideCopy(out, source, count);
  } else if (from >= count) {
    std::memcpy(out, source, count);
  } else if (from == 1) {
    std::memset(out, *source, count);
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = source[i];
  }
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

int64_t KLDecompress(std::span<const uint8_t> block, std::span<uint8_t> output) {
  if (block.size() < kLengthsEnd) return -1;
  const uint8_t* base = block.data();
  const size_t header = base[1];
  const uint64_t outLength = KLReadLE32(base + 8);
  const uint64_t actBytes = KLReadLE32(base + 12);
  const uint64_t insBytes = KLReadLE32(base + 16);
  const uint64_t datBytes = KLReadLE32(base + 20);
  if (header + actBytes + insBytes + datBytes > block.size()) return -1;
  if (outLength > output.size()) return -1;

  Stream a{base + header, base + header + actBytes};
  Stream ins{a.end, a.end + insBytes};
  Stream d{ins.end, ins.end + datBytes};
  uint8_t* const start = output.data();
  uint8_t* const limit = start + outLength;
  uint8_t* o = start;

  const uint8_t* const blockEnd = base + block.size();
  auto room = [&](size_t count) { return static_cast<size_t>(limit - o) >= count; };
  // Output past the current copy, which a wide copy may scribble on before later actions rewrite it.
  auto slack = [&](size_t count) { return static_cast<size_t>(limit - o) - count; };
  auto literals = [&](size_t count) {
    if (!d.has(count) || !room(count)) return false;
    // Away from the ends of the block and the output, literals go in wide steps.
    if (slack(count) >= kWide - 1 && static_cast<size_t>(blockEnd - d.next) >= count + kWide - 1) {
      WideCopy(o, d.next, count);
    } else {
      std::memcpy(o, d.next, count);
    }
    d.next += count;
    o += count;
    return true;
  };
  // A copy may only read bytes already written: the source starts before the write position.
  auto copyFromOffset = [&](size_t offset, size_t count) {
    if (count == 0) return true;
    const size_t written = static_cast<size_t>(o - start);
    if (offset >= written || !room(count)) return false;
    CopyBack(o, written - offset, count, slack(count));
    o += count;
    return true;
  };
  auto copyBack = [&](size_t from, size_t count) {
    if (count == 0) return true;
    if (from == 0 || from > static_cast<size_t>(o - start) || !room(count)) return false;
    CopyBack(o, from, count, slack(count));
    o += count;
    return true;
  };

  uint8_t c = 0;
  while (a.take(&c)) {
    bool ok = true;
    if (c == 0) {
      ok = literals(1);
    } else if (c == 1) {
      uint8_t n = 0;
      ok = a.take(&n);
      if (ok && n == 0) {
        uint8_t m = 0;
        ok = a.take(&m);
        if (ok && m >= 4) {
          uint8_t v = 0;
          ok = d.take(&v) && room(m);
          if (ok) {
            std::memset(o, v, m);
            o += m;
          }
        }
      } else if (ok && n >= 3) {
        ok = literals(n);
      }
    } else if (c == 2) {
      uint8_t t = 0, hi = 0, lo = 0;
      ok = a.take(&t) && ins.take(&hi) && ins.take(&lo);
      size_t count = t;
      if (ok && t <= 2) {
        uint8_t first = 0, second = 0;
        ok = a.take(&first) && a.take(&second);
        count = 256u * first + second;
      }
      ok = ok && copyFromOffset(256u * hi + lo, count);
    } else {
      uint8_t b = 0;
      ok = ins.take(&b);
      if (ok) ok = c > b ? copyBack(511u - c, b) : copyBack(b, c);
    }
    if (!ok) return -1;
  }
  // A block whose actions fall short of the length it declares would leave output unwritten.
  if (o != limit) return -1;
  return static_cast<int64_t>(outLength);
}
