// The random-number source of the game's rules.
#include <cstdlib>

#include "core/kl_random.h"

int32_t KLRandom(int32_t n) {
  if (n < 1) return 0;
  return std::rand() % n;
}
