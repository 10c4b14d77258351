// The rules' two clocks over the framework's millisecond tick count.
#pragma once

#include <cstdint>

#include "core/kl_clock.h"

inline uint32_t GameNowHundredths() { return KLGetTickCount() / 10; }
inline uint32_t GameNowSeconds() { return KLGetTickCount() / 10 / 100; }
