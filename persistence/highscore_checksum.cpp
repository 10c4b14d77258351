// The integrity value of a high-score table's scores and the scrambling of its stored entries.
//
// The constants are fixed for good: a table stored under other ones fails its check and is
// reset to its default on the next read.
//   A = 0x5A3, B = 0x9C7   12-bit additive constants of the per-entry step
//   mask width 31          the running total is cut to its low 31 bits before the power (the
//                          folded total of the second encoding never has more than 16)
//   M = 4294967291         the largest prime below 2^32, above every masked total
//   E = 2654435761         prime, and coprime to M - 1 = 2 · 5 · 19 · 22605091, so x -> x^E
//                          mod M is one-to-one and the power loses none of the total's bits
#include <cstring>

#include "persistence/highscore_table.h"

namespace {

constexpr uint32_t kAddA = 0x5A3;
constexpr uint32_t kAddB = 0x9C7;
constexpr int kMaskBits = 31;
constexpr uint32_t kModulus = 4294967291u;
constexpr uint32_t kExponent = 2654435761u;

static_assert(kAddA < 4096 && kAddB < 4096);
static_assert(kMaskBits < 32);

// a × b mod m with the product held in 64 bits, so nothing overflows for any 32-bit a, b, m.
uint32_t MultiplyMod(uint32_t a, uint32_t b, uint32_t m) {
  return static_cast<uint32_t>(static_cast<uint64_t>(a) * b % m);
}

}  // namespace

uint32_t KLHighscorePowerMod(uint32_t base, uint32_t exponent, uint32_t modulus) {
  if (modulus == 0) return 0;
  uint32_t result = 1 % modulus;
  uint32_t square = base % modulus;
  while (exponent != 0) {
    if (exponent & 1u) result = MultiplyMod(result, square, modulus);
    square = MultiplyMod(square, square, modulus);
    exponent >>= 1;
  }
  return result;
}

uint32_t KLComputeHighscoreChecksum(const KLHighscoreTable* table) {
  if (!table) return 0;
  const KLHighscoreEntry* entries = KLHighscoreEntries(table);
  uint32_t total = 0;
  for (int i = 0; i < table->count; ++i) {
    const uint32_t s = entries[i].score ? entries[i].score : 1;
    const uint32_t t = total ? total : 1;
    if (table->encoding == 0) {
      total = (t + kAddB) * s;  // modulo 2^32
    } else {
      const uint32_t x = (s + kAddA) ^ (t + kAddB);
      total = (x & 0xFFFFu) ^ (x >> 16);
    }
  }
  total &= (1u << kMaskBits) - 1;
  return KLHighscorePowerMod(total, kExponent, kModulus);
}

void KLScrambleHighscoreEntries(KLHighscoreTable* table) {
  if (!table || table->encoding != 1) return;
  uint8_t c[4];
  std::memcpy(c, &table->checksum, 4);  // little-endian bytes c0 … c3
  uint8_t key = c[3];
  auto* bytes = reinterpret_cast<uint8_t*>(KLHighscoreEntries(table));
  const size_t length = static_cast<size_t>(table->count) * sizeof(KLHighscoreEntry);
  for (size_t i = 0; i < length; ++i) {
    bytes[i] ^= key;
    key = static_cast<uint8_t>(key + c[i % 4]);
  }
}
