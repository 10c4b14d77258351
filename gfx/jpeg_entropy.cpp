// Entropy decoding of the JPEG-coded images.
//
// One look-up of the next bits gives, for the common short codes, the whole coefficient: its
// zero run, its signed value (the extra bits already read) and the bits taken. Codes longer
// than a look-up are found by length. The bit buffer is topped up before each symbol without a
// branch: an 8-byte load takes every whole byte that fits. Away from the end of the data a block
// cannot reach past it, so those loads need no check; only the blocks near the end test each
// load and count the zero bytes supplied past the end.
#include "gfx/jpeg_entropy.h"

#include <algorithm>
#include <cstring>

#include "gfx/jpeg_idct.h"
#include "gfx/jpeg_tables.h"

namespace {

// Bits looked up at once: the AC codes cover about 99 % of the symbols of real pictures in ten
// bits with their extra bits, the DC codes in nine.
constexpr int kAcBits = 10;
constexpr int kDcBits = 9;

// The longest a block can be: a DC code of 11 bits and 11 extra bits, then at most 63 symbols
// of up to 16 + 10 bits, and an end of block. A block that starts at least this far (plus a
// load) before the end never loads past it.
constexpr ptrdiff_t kLongestBlockBytes = (22 + 63 * 26 + 16 + 7) / 8 + 8;

}  // namespace

// AC entries, as int32:
//   a coefficient whose code and extra bits fit the look-up: (value << 16) | (run << 8) | bits,
//     value never 0;
//   a code that fits but is not such a coefficient (end of block, sixteen zeros, or extra bits
//     that do not fit): (symbol << 8) | code length;
//   0: the code is longer than the look-up (or is none), found by length.
// DC entries: (difference << 16) | bits when the code and its extra bits fit; else
//   kDcCategoryOnly | (category << 8) | code length; 0 when the code is longer.
struct KLJpegLookups {
  int32_t ac[1 << kAcBits];
  int32_t dc[1 << kDcBits];
  KLJpegHuffman acCodes;
  KLJpegHuffman dcCodes;
};

namespace {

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

void BuildAc(const KLJpegHuffmanCodes& codes, int32_t ac[1 << kAcBits]) {
  std::fill(ac, ac + (1 << kAcBits), 0);
  ForEachCode(codes, [&](int code, int length, int symbol) {
    if (length > kAcBits) return;
    const int run = symbol >> 4;
    const int size = symbol & 15;
    const int shift = kAcBits - length;
    for (uint32_t fill = 0; fill < (1u << shift); ++fill) {
      const uint32_t bits = (static_cast<uint32_t>(code) << shift) | fill;
      int32_t entry = (symbol << 8) | length;
      if (size != 0 && length + size <= kAcBits) {
        const int32_t value = Extend((bits >> (shift - size)) & ((1u << size) - 1), size);
        entry = static_cast<int32_t>(static_cast<uint32_t>(value) << 16) | (run << 8) | (length + size);
      }
      ac[bits] = entry;
    }
  });
}

void BuildDc(const KLJpegHuffmanCodes& codes, int32_t dc[1 << kDcBits]) {
  std::fill(dc, dc + (1 << kDcBits), 0);
  ForEachCode(codes, [&](int code, int length, int category) {
    if (length > kDcBits) return;
    const int shift = kDcBits - length;
    for (uint32_t fill = 0; fill < (1u << shift); ++fill) {
      const uint32_t bits = (static_cast<uint32_t>(code) << shift) | fill;
      int32_t entry = kDcCategoryOnly | (category << 8) | length;
      if (length + category <= kDcBits) {
        const int32_t value = category == 0 ? 0 : Extend((bits >> (shift - category)) & ((1u << category) - 1), category);
        entry = static_cast<int32_t>(static_cast<uint32_t>(value) << 16) | (length + category);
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
    BuildDc(kKLJpegDcLuminance, luminance.dc);
    KLJpegBuildHuffman(kKLJpegAcLuminance, &luminance.acCodes);
    KLJpegBuildHuffman(kKLJpegDcLuminance, &luminance.dcCodes);
    BuildAc(kKLJpegAcChrominance, chrominance.ac);
    BuildDc(kKLJpegDcChrominance, chrominance.dc);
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

inline int16_t Dequantise(int32_t coefficient, int32_t multiplier) {
  return static_cast<int16_t>(std::clamp(coefficient * multiplier, -kKLJpegMaxInput - 1, kKLJpegMaxInput));
}

template <bool kNearEnd>
int DecodeBlock(KLJpegBits* state, const KLJpegBlockTables& tables, int16_t* predictor, int16_t block[64]) {
  Reader bits{state->next, state->end, state->buffer, state->count, state->padding};
  const KLJpegLookups& lookups = *tables.lookups;
  const int32_t* multipliers = tables.multipliers;
  std::memset(block, 0, 64 * sizeof block[0]);

  bits.fill<kNearEnd>();
  int32_t difference;
  const int32_t dc = lookups.dc[bits.peek(kDcBits)];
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
  // One AC symbol; false once the block is complete (its end of block, or its last position
  // written) or bad.
  auto symbol = [&]() __attribute__((always_inline)) -> bool {
    const int32_t entry = lookups.ac[bits.peek(kAcBits)];
    int32_t value = entry >> 16;
    int run;
    if (value != 0) [[likely]] {
      bits.skip(entry & 0xFF);
      run = (entry >> 8) & 0xFF;
    } else {
      int code;
      if (entry == 0) {
        code = bits.slowSymbol(lookups.acCodes, kAcBits);
        if (code < 0) {
          bad = true;
          return false;
        }
      } else {
        bits.skip(entry & 0xFF);
        code = (entry >> 8) & 0xFF;
      }
      run = code >> 4;
      const int size = code & 15;
      if (size == 0) {
        if (run != 15) return false;  // end of block
        k += 16;                      // sixteen zeros; running past the block ends it
        return k < 64;
      }
      value = bits.receiveExtend(size);
    }
    const int position = k + run;
    if (position > 63) {
      bad = true;
      return false;
    }
    block[kKLJpegZigzag[position]] = Dequantise(value, multipliers[position]);
    k = position + 1;
    end = k;
    return k < 64;
  };
  // A symbol takes at most 26 bits, so the 56 of a filled buffer serve two.
  do {
    bits.fill<kNearEnd>();
  } while (symbol() && symbol());
  if (bad) return -1;
  if (kNearEnd && bits.padding > bits.count) return -1;
  *state = KLJpegBits{bits.next, bits.end, bits.buffer, bits.count, bits.padding};
  return end;
}

}  // namespace

void KLJpegStartBits(const uint8_t* data, size_t size, KLJpegBits* bits) {
  *bits = KLJpegBits{data, data + size, 0, 0, 0};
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
