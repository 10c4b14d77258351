// The random-number source of the game's rules: the C library's rand(), so that a seeded run
// (srand) plays the same game every time.
#pragma once

#include <cstdint>

// A pseudo-random value in 0 … n − 1 from the C library's rand(); 0 when n is below 1.
int32_t KLRandom(int32_t n);
