// UTF-8 decoding: only well-formed characters pass; every ill-formed part is one U+FFFD.
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  const char* name;
  std::string utf8;
  std::u16string expected;
};

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheStandardsResult) { EXPECT_EQ(plat::ToUtf16(GetParam().utf8), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    testing::Values(DecodeCase{"Ascii", "abc", u"abc"},
                    DecodeCase{"TwoThreeFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600"},
                    DecodeCase{"LargestCharacter", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                    // An overlong NUL must not end or hide the text that follows it.
                    DecodeCase{"OverlongNul",
                               "a\xC0\x80"
                               "b",
                               u"a\uFFFD\uFFFDb"},
                    // An overlong line end must not become a line end.
                    DecodeCase{"OverlongLineEnd", "\xC0\x8A", u"\uFFFD\uFFFD"},
                    DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"Surrogate", "x\xED\xA0\x80y", u"x\uFFFD\uFFFD\uFFFDy"},
                    DecodeCase{"PastTheLastCharacter", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    DecodeCase{"NeverALeadByte", "\xF5\xFF", u"\uFFFD\uFFFD"},
                    DecodeCase{"LoneContinuation",
                               "\x80"
                               "a",
                               u"\uFFFDa"},
                    // A sequence cut short is one replacement, and the byte that cut it is read again.
                    DecodeCase{"CutShort",
                               "\xE2\x82"
                               "a",
                               u"\uFFFDa"},
                    DecodeCase{"CutAtTheEnd", "a\xF0\x9F\x98", u"a\uFFFD"}),
    [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

TEST(Utf8Encoding, RoundTripsAndReplacesLoneSurrogates) {
  const std::u16string text = u"A\u00E9\u20AC\U0001F600";
  EXPECT_EQ(plat::ToUtf16(plat::ToUtf8(text)), text);
  EXPECT_EQ(plat::ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
