// The framework's clock: the platform's millisecond tick count.
#pragma once

#include <cstdint>

uint32_t KLGetTickCount();

// The framework's and the game's times are the tick count in hundredths of a second, which runs
// from 0 to 429 496 729 and starts again at 0 when the tick count wraps (every 49.7 days of
// uptime). The hundredths from `from` to `to` on that clock, counted on across a wrap. A
// reference worked out as "n before now" by 32-bit arithmetic lies above the clock's range
// when now is below n; the 32-bit difference gives n back for it.
inline constexpr uint32_t kKLHundredthsPerWrap = 0xFFFFFFFFu / 10 + 1;
inline uint32_t KLHundredthsBetween(uint32_t from, uint32_t to) {
  if (to >= from || from >= kKLHundredthsPerWrap) return to - from;
  return to + (kKLHundredthsPerWrap - from);
}
