// The rules' random numbers: the C library's draw, reduced to the range asked for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/kl_random.h"

namespace {

TEST(Random, RandomStaysInRange) {
  EXPECT_EQ(KLRandom(0), 0);
  EXPECT_EQ(KLRandom(-3), 0);
  std::srand(7);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(KLRandom(1), 0);
    const int32_t v = KLRandom(9);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 9);
  }
}

TEST(Random, RandomIsTheLibraryDrawModuloN) {
  std::srand(42);
  const int a = std::rand(), b = std::rand();
  std::srand(42);
  EXPECT_EQ(KLRandom(72), a % 72);
  EXPECT_EQ(KLRandom(1000), b % 1000);
}

}  // namespace
