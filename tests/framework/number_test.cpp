// The one whole-number parser of the command line, the script runner, dialog templates and
// icons: the whole text is the number, in range, or nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/plat_number.h"

namespace {

// One row of the table: the text, the base it is read in, and the expected number, or nullopt
// where the text must be refused.
struct NumberCase {
  const char* name;
  const char* text;
  int base;
  std::optional<int64_t> value;  // in -1000..1000, or 0..0xFFFFFF in base 16
};

class ParseIntegerTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseIntegerTest, ReadsTheWholeTextOrNothing) {
  const NumberCase& c = GetParam();
  // The lower limit of 0 in base 16 puts "-12345" out of range as well.
  const int64_t min = c.base == 16 ? 0 : -1000;
  const int64_t max = c.base == 16 ? 0xFFFFFF : 1000;
  // The quotes in the failure message make leading and trailing spaces visible.
  EXPECT_EQ(plat::ParseInteger(c.text, min, max, c.base), c.value) << "\"" << c.text << "\"";
}

// Both limits are inclusive: 1000 is read and 1001 is not. Twenty nines exceed the int64_t maximum
// of about 9.2e18 and must give nothing rather than a wrapped or clamped number. "12zz34" gives
// nothing, not 0x12, because a valid beginning is not enough. The last argument turns each row's
// name into the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerTest,
    testing::Values(NumberCase{"Plain", "42", 10, 42}, NumberCase{"Negative", "-7", 10, -7},
                    NumberCase{"PlusSign", "+5", 10, 5}, NumberCase{"LowestInRange", "-1000", 10, -1000},
                    NumberCase{"HighestInRange", "1000", 10, 1000}, NumberCase{"AboveRange", "1001", 10, std::nullopt},
                    NumberCase{"BelowRange", "-1001", 10, std::nullopt}, NumberCase{"Empty", "", 10, std::nullopt},
                    NumberCase{"SignAlone", "-", 10, std::nullopt}, NumberCase{"TwoSigns", "+-3", 10, std::nullopt},
                    NumberCase{"Fraction", "2.5", 10, std::nullopt},
                    NumberCase{"TrailingLetter", "3x", 10, std::nullopt},
                    NumberCase{"LeadingSpace", " 4", 10, std::nullopt},
                    NumberCase{"TrailingSpace", "4 ", 10, std::nullopt},
                    NumberCase{"BeyondSixtyFourBits", "99999999999999999999", 10, std::nullopt},
                    NumberCase{"Hex", "ff8000", 16, 0xFF8000}, NumberCase{"HexUpperCase", "00FF00", 16, 0x00FF00},
                    NumberCase{"HexPrefixRefused", "0x10", 16, std::nullopt},
                    NumberCase{"HexStopsInside", "12zz34", 16, std::nullopt},
                    NumberCase{"HexNegativeRefused", "-12345", 16, std::nullopt}),
    [](const testing::TestParamInfo<NumberCase>& p) { return std::string(p.param.name); });

}  // namespace
