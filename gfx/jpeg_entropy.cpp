// Entropy decoding of the JPEG-coded images.
//
// One look-up of the next eleven bits gives, for the common short codes, the whole coefficient
// (its zero run and its signed value, the extra bits already read) and, when it fits too, the
// coefficient or end of block after it: two symbols for one look-up, without a branch between
// them. Codes longer than a look-up are found by length. The bit buffer is topped up after
// every look-up without a branch: an 8-byte load takes every whole byte that fits. Away from
// the end of the data a block cannot reach past it, so those loads need no check; only the
// blocks near the end test each load and count the zero bytes supplied past the end.
#include "gfx/jpeg_entropy.h"

#include <algorithm>
#include <cstring>

#include "gfx/jpeg_idct.h"
#include "gfx/jpeg_tables.h"

namespace {

// Bits looked up at once: the AC codes cover about 99 % of the symbols of real pictures in
// eleven bits with their extra bits, and often a second one; the DC codes in ten.
constexpr int kAcBits = 11;
constexpr int kDcBits = 10;

// The longest a block can be: a DC code of 11 bits and 11 extra bits, then at most 63 symbols
// of up to 16 + 10 bits, and an end of block. The reader's next byte runs up to 8 bytes ahead
// of the bits taken (the buffer's), and a load reads 8 bytes from there: a block that starts
// at least this far before the end never loads past it.
constexpr ptrdiff_t kLongestBlockBytes = (22 + 63 * 26 + 16 + 7) / 8 + 8 + 8;

}  // namespace

// AC entries, as int32, when the first code and its extra bits fit the look-up:
//   bits 0-5 the bits taken by the entry (a shift by the entry takes them as is), 6-9 the first
//   coefficient's zero run, 10-14 how far the second coefficient lies past the first (its
//   run + 1; 0 when there is none), 15 set when an end of block follows them, 16-22 the second
//   coefficient's value, 23-31 the first's (never 0).
// Otherwise (end of block, sixteen zeros, extra bits that do not fit, a first value past 255)
//   the first value is 0 and the entry is (symbol << 6) | code length, or 0 when the code is
//   longer than the look-up (or is none) and is found by length.
// DC entries: (difference << 16) | bits when the code and its extra bits fit, with
//   kDcEndFollows when the AC table's end of block follows within the look-up too (its bits
//   counted); else kDcCategoryOnly | (category << 8) | code length; 0 when the code is longer.
struct KLJpegLookups {
  int32_t ac[1 << kAcBits];
  int32_t dc[1 << kDcBits];
  KLJpegHuffman acCodes;
  KLJpegHuffman dcCodes;
};

namespace {

constexpr int32_t kDcEndFollows = 1 << 6;
constexpr int32_t kDcCategoryOnly = 1 << 7;

// The signed value of `size` extra bits `extra` (T.81 F.2.2.1).
constexpr int32_t Extend(uint32_t extra, int size) {
  const int32_t value = static_cast<int32_t>(extra);
  return value < (1 << (size - 1)) ? value - (1 << size) + 1 : value;
}

// Calls visit(code, length, symbol) for each code of a table, in code order.
template <typename Visit>
void ForEachCode(const KLJpegHuffmanCodes& codes, Visit visit) {
  int code = 0;
  int index = 0;
  for (int length = 1; length <= 16; ++length, code <<= 1) {
    for (int i = 0; i < codes.bits[length - 1]; ++i, ++code, ++index) visit(code, length, codes.values[index]);
  }
}

// The field layout above holds a second value of up to 6 extra bits: a first symbol takes at
// least 3 bits and a second code at least 2.
static_assert(kAcBits <= 11);
constexpr int kRunShift = 6;
constexpr int kGapShift = 10;
constexpr int kEndShift = 15;
constexpr int32_t kEndFollows = 1 << kEndShift;
constexpr int kSecondShift = 16;
constexpr int kFirstShift = 23;

void BuildAc(const KLJpegHuffmanCodes& codes, int32_t ac[1 << kAcBits]) {
  constexpr uint32_t kMask = (1u << kAcBits) - 1;
  // The code that each look-up starts with: its length (0 when longer) and symbol.
  uint8_t lengths[1 << kAcBits] = {};
  uint8_t symbols[1 << kAcBits] = {};
  ForEachCode(codes, [&](int code, int length, int symbol) {
    if (length > kAcBits) return;
    const int shift = kAcBits - length;
    for (uint32_t fill = 0; fill < (1u << shift); ++fill) {
      lengths[(static_cast<uint32_t>(code) << shift) | fill] = static_cast<uint8_t>(length);
      symbols[(static_cast<uint32_t>(code) << shift) | fill] = static_cast<uint8_t>(symbol);
    }
  });
  // The extra bits of `size` that follow `taken` bits of a look-up.
  auto extra = [](uint32_t bits, int taken, int size) {
    return Extend((bits >> (kAcBits - taken - size)) & ((1u << size) - 1), size);
  };
  for (uint32_t bits = 0; bits <= kMask; ++bits) {
    const int length = lengths[bits];
    const int symbol = symbols[bits];
    const int size = symbol & 15;
    if (length == 0) {
      ac[bits] = 0;
      continue;
    }
    const int32_t first = size == 0 || length + size > kAcBits ? 0 : extra(bits, length, size);
    if (first == 0 || first < -255 || first > 255) {
      ac[bits] = (symbol << kRunShift) | length;
      continue;
    }
    int taken = length + size;
    int32_t entry = static_cast<int32_t>(static_cast<uint32_t>(first) << kFirstShift) | ((symbol >> 4) << kRunShift);
    // What follows, when it lies wholly inside the look-up: a second coefficient, then an end
    // of block.
    auto endOfBlockAt = [&](int at) {
      const uint32_t rest = (bits << at) & kMask;
      return lengths[rest] != 0 && symbols[rest] == 0x00 && at + lengths[rest] <= kAcBits ? lengths[rest] : 0;
    };
    const uint32_t rest = (bits << taken) & kMask;
    const int length2 = lengths[rest];
    const int size2 = symbols[rest] & 15;
    if (length2 != 0 && size2 != 0 && taken + length2 + size2 <= kAcBits) {
      const int32_t second = extra(bits, taken + length2, size2);
      entry |= (((symbols[rest] >> 4) + 1) << kGapShift) | ((second & 0x7F) << kSecondShift);
      taken += length2 + size2;
    }
    if (const int endLength = endOfBlockAt(taken)) {
      entry |= kEndFollows;
      taken += endLength;
    }
    ac[bits] = entry | taken;
  }
}

// The code of the AC table's end of block.
void FindEndOfBlock(const KLJpegHuffmanCodes& ac, uint32_t* code, int* length) {
  ForEachCode(ac, [&](int c, int l, int symbol) {
    if (symbol == 0x00) {
      *code = static_cast<uint32_t>(c);
      *length = l;
    }
  });
}

void BuildDc(const KLJpegHuffmanCodes& codes, const KLJpegHuffmanCodes& ac, int32_t dc[1 << kDcBits]) {
  std::fill(dc, dc + (1 << kDcBits), 0);
  uint32_t endCode = 0;
  int endLength = 0;
  FindEndOfBlock(ac, &endCode, &endLength);
  ForEachCode(codes, [&](int code, int length, int category) {
    if (length > kDcBits) return;
    const int shift = kDcBits - length;
    for (uint32_t fill = 0; fill < (1u << shift); ++fill) {
      const uint32_t bits = (static_cast<uint32_t>(code) << shift) | fill;
      int32_t entry = kDcCategoryOnly | (category << 8) | length;
      if (length + category <= kDcBits) {
        const int32_t value =
            category == 0 ? 0 : Extend((bits >> (shift - category)) & ((1u << category) - 1), category);
        int taken = length + category;
        entry = static_cast<int32_t>(static_cast<uint32_t>(value) << 16);
        if (taken + endLength <= kDcBits &&
            ((bits >> (kDcBits - taken - endLength)) & ((1u << endLength) - 1)) == endCode) {
          entry |= kDcEndFollows;
          taken += endLength;
        }
        entry |= taken;
      }
      dc[bits] = entry;
    }
  });
}

struct AllLookups {
  KLJpegLookups luminance;
  KLJpegLookups chrominance;
  AllLookups() {
    BuildAc(kKLJpegAcLuminance, luminance.ac);
    BuildDc(kKLJpegDcLuminance, kKLJpegAcLuminance, luminance.dc);
    KLJpegBuildHuffman(kKLJpegAcLuminance, &luminance.acCodes);
    KLJpegBuildHuffman(kKLJpegDcLuminance, &luminance.dcCodes);
    BuildAc(kKLJpegAcChrominance, chrominance.ac);
    BuildDc(kKLJpegDcChrominance, kKLJpegAcChrominance, chrominance.dc);
    KLJpegBuildHuffman(kKLJpegAcChrominance, &chrominance.acCodes);
    KLJpegBuildHuffman(kKLJpegDcChrominance, &chrominance.dcCodes);
  }
};

const AllLookups& Lookups() {
  static const AllLookups lookups;
  return lookups;
}

// The reader's state in locals, so that it lives in registers through a block.
struct Reader {
  const uint8_t* next;
  const uint8_t* end;
  uint64_t buffer;
  int count;
  int padding;

  // Tops the buffer up to at least 56 bits. kNearEnd: the data may end within the next 8 bytes.
  template <bool kNearEnd>
  inline void fill() {
    if (!kNearEnd || end - next >= 8) {
      uint64_t word;
      std::memcpy(&word, next, 8);
      buffer |= __builtin_bswap64(word) >> count;  // count < 64: bits past it are the data's own
      next += (63 - count) >> 3;
      count |= 56;
      return;
    }
    while (count <= 56) {
      uint64_t byte = 0;
      if (next != end) {
        byte = *next++;
      } else {
        padding += 8;
      }
      buffer |= byte << (56 - count);
      count += 8;
    }
  }
  uint32_t peek(int bits) const { return static_cast<uint32_t>(buffer >> (64 - bits)); }
  void skip(int bits) {
    buffer <<= bits;
    count -= bits;
  }
  int32_t receiveExtend(int size) {
    const int32_t value = Extend(peek(size), size);
    skip(size);
    return value;
  }
  // A symbol of a code longer than `known` bits, or -1 for a code not in the table.
  int slowSymbol(const KLJpegHuffman& table, int known) {
    for (int length = known + 1; length <= 16; ++length) {
      const int32_t code = static_cast<int32_t>(peek(length));
      if (code <= table.maxCode[length]) {
        skip(length);
        return table.values[code + table.valueOffset[length]];
      }
    }
    return -1;
  }
};

// Kept to 16 bits as it wraps, as the transform's C form keeps its dequantised terms.
inline int16_t Dequantise(int32_t coefficient, int32_t multiplier) {
  return static_cast<int16_t>(coefficient * multiplier);
}

// Eight sixteen-byte stores, written out: a loop of them becomes a memset, whose call or
// string instruction costs more than the stores.
inline void ClearBlock(int16_t block[64]) {
  using Chunk = int16_t __attribute__((vector_size(16)));
  const Chunk zero = {};
  std::memcpy(block + 0, &zero, sizeof zero);
  std::memcpy(block + 8, &zero, sizeof zero);
  std::memcpy(block + 16, &zero, sizeof zero);
  std::memcpy(block + 24, &zero, sizeof zero);
  std::memcpy(block + 32, &zero, sizeof zero);
  std::memcpy(block + 40, &zero, sizeof zero);
  std::memcpy(block + 48, &zero, sizeof zero);
  std::memcpy(block + 56, &zero, sizeof zero);
}

template <bool kNearEnd>
int DecodeBlock(KLJpegBits* state, const KLJpegBlockTables& tables, int16_t* predictor, int16_t block[64]) {
  Reader bits{state->next, state->end, state->buffer, state->count, state->padding};
  const KLJpegLookups& lookups = *tables.lookups;
  const int32_t* multipliers = tables.multipliers;
  ClearBlock(block);

  // Between blocks the buffer holds at least 30 bits (see below), enough for the DC look-up,
  // so it need not wait for the fill.
  const uint32_t dcIndex = bits.peek(kDcBits);
  bits.fill<kNearEnd>();
  int32_t difference;
  const int32_t dc = lookups.dc[dcIndex];
  if (!(dc & kDcCategoryOnly) && dc != 0) {
    bits.skip(dc & 31);
    difference = dc >> 16;
  } else {
    int category;
    if (dc == 0) {
      category = bits.slowSymbol(lookups.dcCodes, kDcBits);
      if (category < 0 || category > 15) return -1;
    } else {
      bits.skip(dc & 31);
      category = (dc >> 8) & 15;
    }
    difference = category == 0 ? 0 : bits.receiveExtend(category);
  }
  *predictor = static_cast<int16_t>(*predictor + difference);
  block[0] = Dequantise(*predictor, multipliers[0]);

  int k = 1;    // the next zig-zag position
  int end = 1;  // one past the last coefficient written
  bool bad = false;
  // Completes a symbol whose code has been taken; false once the block is complete (its end of
  // block, or its last position written) or bad.
  auto finish = [&](int symbol) -> bool {
    const int run = symbol >> 4;
    const int size = symbol & 15;
    if (size == 0) {
      if (run != 15) return false;  // end of block
      k += 16;                      // sixteen zeros; running past the block ends it
      return k < 64;
    }
    const int position = k + run;
    const int32_t value = bits.receiveExtend(size);
    if (position > 63) {
      bad = true;
      return false;
    }
    block[kKLJpegZigzag[position]] = Dequantise(value, multipliers[position]);
    k = position + 1;
    end = k;
    return k < 64;
  };
  // One look-up: one or two symbols, at most 26 bits.
  auto step = [&](uint32_t index) __attribute__((always_inline))->bool {
    const int32_t entry = lookups.ac[index];
    const int32_t first = entry >> kFirstShift;
    if (first == 0) [[unlikely]] {
      int symbol;
      if (entry == 0) {
        symbol = bits.slowSymbol(lookups.acCodes, kAcBits);
        if (symbol < 0) {
          bad = true;
          return false;
        }
      } else {
        bits.skip(entry & 63);
        symbol = (entry >> kRunShift) & 0xFF;
      }
      return finish(symbol);
    }
    const int position = k + ((entry >> kRunShift) & 15);
    const int gap = (entry >> kGapShift) & 31;
    const int second = position + gap;
    const int endFollows = (entry >> kEndShift) & 1;
    // The block is complete before the second symbol (or the first is bad): the first alone,
    // whose code the entry has shown to be there.
    if (second + endFollows > 63) [[unlikely]]
      return finish(bits.slowSymbol(lookups.acCodes, 0));
    bits.skip(entry & 63);
    block[kKLJpegZigzag[position]] = Dequantise(first, multipliers[position]);
    // Without a second coefficient the first is written again in its place.
    const int32_t secondValue =
        gap != 0 ? static_cast<int32_t>(static_cast<uint32_t>(entry) << (31 - 22)) >> (31 - 22 + kSecondShift) : first;
    block[kKLJpegZigzag[second]] = Dequantise(secondValue, multipliers[second]);
    k = second + 1;
    end = k;
    return (endFollows | (k >> 6)) == 0;
  };
  // The buffer is filled after every look-up, but the next look-up's bits are taken before
  // that fill (a look-up takes at most 26 of the 56 bits there were, leaving 30), so that the
  // look-ups follow each other without waiting for the fill.
  // A block of its DC term alone often ends within the DC look-up.
  if (!(dc & kDcEndFollows)) {
    uint32_t index = bits.peek(kAcBits);  // the DC took at most 27 of the 56 bits
    bits.fill<kNearEnd>();
    while (step(index)) {
      index = bits.peek(kAcBits);
      bits.fill<kNearEnd>();
    }
  }
  if (bad) return -1;
  if (kNearEnd && bits.padding > bits.count) return -1;
  *state = KLJpegBits{bits.next, bits.end, bits.buffer, bits.count, bits.padding};
  return end;
}

}  // namespace

void KLJpegStartBits(const uint8_t* data, size_t size, KLJpegBits* bits) {
  // Filled at once, as a block leaves it: the first block's DC look-up reads it before filling.
  Reader reader{data, data + size, 0, 0, 0};
  reader.fill<true>();
  *bits = KLJpegBits{reader.next, reader.end, reader.buffer, reader.count, reader.padding};
}

void KLJpegBuildBlockTables(int quality, bool chroma, KLJpegBlockTables* tables) {
  const AllLookups& all = Lookups();
  tables->lookups = chroma ? &all.chrominance : &all.luminance;
  int32_t natural[64];
  KLJpegBuildMultipliers(quality, chroma, natural);
  for (int k = 0; k < 64; ++k) tables->multipliers[k] = natural[kKLJpegZigzag[k]];
}

int KLJpegDecodeBlock(KLJpegBits* bits, const KLJpegBlockTables& tables, int16_t* predictor, int16_t block[64]) {
  if (bits->end - bits->next >= kLongestBlockBytes) [[likely]] {
    return DecodeBlock<false>(bits, tables, predictor, block);
  }
  return DecodeBlock<true>(bits, tables, predictor, block);
}
