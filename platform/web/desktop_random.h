// The desktop C library's rand(): an additive feedback generator over 34 words, seeded by a
// multiplicative congruential sequence and run 310 steps before its first value. The game's
// rules draw from rand() (core/kl_random.h), so the browser, whose C library has another
// rand(), uses this one: a seed plays the same game on both, and their screens compare.
#pragma once

#include <cstdint>

namespace plat::detail {

class DesktopRandom {
 public:
  explicit DesktopRandom(uint32_t seed = 1) { Seed(seed); }

  void Seed(uint32_t seed) {
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    r_[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < 31; ++i) {
      // 16807 x word mod (2^31 - 1), without overflow.
      const int32_t hi = word / 127773, lo = word % 127773;
      word = 16807 * lo - 2836 * hi;
      if (word < 0) word += 2147483647;
      r_[i] = static_cast<uint32_t>(word);
    }
    for (int i = 31; i < 34; ++i) r_[i] = r_[i - 31];
    at_ = 0;
    for (int i = 34; i < 344; ++i) Step();
  }

  // 0 … 2^31 - 1.
  int32_t Next() { return static_cast<int32_t>(Step() >> 1); }

 private:
  uint32_t Step() {
    // r[i] = r[i - 31] + r[i - 3], the last 34 kept in a ring.
    const uint32_t value = r_[(at_ + 34 - 31) % 34] + r_[(at_ + 34 - 3) % 34];
    r_[at_] = value;
    at_ = (at_ + 1) % 34;
    return value;
  }

  uint32_t r_[34];
  int at_ = 0;
};

}  // namespace plat::detail
