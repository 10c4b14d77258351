// The framework's clock: the platform's millisecond tick count.
#pragma once

#include <cstdint>

uint32_t KLGetTickCount();
