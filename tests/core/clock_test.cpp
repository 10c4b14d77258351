// The hundredths between two times of the framework's clock, across the tick count's wrap.
#include <gtest/gtest.h>

#include <string>

#include "core/kl_clock.h"

namespace {

struct Span {
  const char* name;
  uint32_t from, to, hundredths;
};

class HundredthsBetween : public testing::TestWithParam<Span> {};

TEST_P(HundredthsBetween, CountsOnThroughTheWrap) {
  EXPECT_EQ(KLHundredthsBetween(GetParam().from, GetParam().to), GetParam().hundredths);
}

// The clock's last value is 0xFFFFFFFF / 10 = 429 496 729; the next is 0.
INSTANTIATE_TEST_SUITE_P(Cases, HundredthsBetween,
                         testing::Values(Span{"Forward", 100, 350, 250}, Span{"NoTime", 77, 77, 0},
                                         Span{"AcrossTheWrap", 429496729, 0, 1},
                                         Span{"TwoSecondsAcross", 429496630, 100, 200},
                                         Span{"ReferenceBeforeZeroBy32BitArithmetic", 0u - 250u, 0, 250}),
                         [](const testing::TestParamInfo<Span>& span) { return std::string(span.param.name); });

}  // namespace
