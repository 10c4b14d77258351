// UTF-8 to UTF-16 and back: characters in every length, and bytes that are no character.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/utf.h"

namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCharactersOrOneReplacementForEachBadByte) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(plat::ToUtf16(c.utf8), c.utf16);
  // Whatever was decoded converts back to text that decodes the same.
  EXPECT_EQ(plat::ToUtf16(plat::ToUtf8(plat::ToUtf16(c.utf8))), c.utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(
        Utf8Case{"EveryLength", "A\xc3\xab\xe2\x82\xac\xf0\x9f\x8e\xb2", u"A\u00eb\u20ac\U0001F3B2"},
        Utf8Case{"LastCharacter", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        Utf8Case{"PastTheLastCharacter", "\xf7\x93\x96\x9e", u"\ufffd\ufffd\ufffd\ufffd"},
        Utf8Case{"EncodedSurrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
        Utf8Case{"OverlongSlash", "\xc0\xaf", u"\ufffd\ufffd"},
        Utf8Case{"OverlongThreeBytes", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
        Utf8Case{"CutShort", "a\xe2\x82", u"a\ufffd\ufffd"}),
    [](const ::testing::TestParamInfo<Utf8Case>& c) { return std::string(c.param.name); });

TEST(Utf16Encoding, UnpairedSurrogatesBecomeReplacements) {
  EXPECT_EQ(plat::ToUtf8(u"\xd83c\xdfb2"), "\xf0\x9f\x8e\xb2");
  EXPECT_EQ(plat::ToUtf8(std::u16string{u'\xdc00', u'a', u'\xd800'}), "\xef\xbf\xbd" "a" "\xef\xbf\xbd");
}

}  // namespace
