// The browser build's rand() is the desktop C library's: the same seed gives the same values
// as std::rand here (so a seeded game is the same game in the page).
#include "platform/web/desktop_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DesktopRandomTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(DesktopRandomTest, GivesTheCLibrarysValues) {
  const unsigned seed = GetParam();
  std::srand(seed);
  plat::detail::DesktopRandom random(seed);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(random.Next(), std::rand()) << "value " << i << " of seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DesktopRandomTest, ::testing::Values(0u, 1u, 11u, 12345u, 2147483647u, 4000000000u));

}  // namespace
