// Platform codes, OS generations and the platform check.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

#include "framework/kl_probes.h"
#include "platform/plat_alert.h"
#include "platform/plat_probes.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

// The type and error are handed together to SetPlatformType; a nonzero error comes with an empty
// type.
struct PlatformCase {
  uint32_t major;
  const char16_t* type;
  long error;
  uint16_t code;
};

// The probe settings outlive a test, so each case puts the defaults back.
class PlatformCodes : public ::testing::TestWithParam<PlatformCase> {
 protected:
  void TearDown() override { plat::ResetProbes(); }
};

TEST_P(PlatformCodes, FollowVersionAndType) {
  const PlatformCase& c = GetParam();
  // Minor version and build stay fixed, so the cases differ only in major version, type and error.
  plat::SetOsVersion({c.major, 0, 100});
  plat::SetPlatformType(c.type, c.error);
  EXPECT_EQ(KLGetPlatformCode(), c.code);
}

// Without a type, error 5 still gives the smartphone code of the major version (0x403 for 4, 0x405
// for 5), while error 87 gives 0. A version or type that does not fit, such as Palm PC2 on 4, also
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Probes, PlatformCodes,
    ::testing::Values(PlatformCase{3, u"Palm PC2", 0, 0x300}, PlatformCase{3, u"PocketPC", 0, 0x302},
                      PlatformCase{3, u"SmartPhone", 0, 0x402}, PlatformCase{4, u"PocketPC", 0, 0x303},
                      PlatformCase{4, u"SmartPhone", 0, 0x403}, PlatformCase{5, u"PocketPC", 0, 0x305},
                      PlatformCase{6, u"SmartPhone", 0, 0x405}, PlatformCase{2, u"SmartPhone", 0, 0},
                      PlatformCase{4, u"Palm PC2", 0, 0}, PlatformCase{4, u"", 5, 0x403},
                      PlatformCase{5, u"", 5, 0x405}, PlatformCase{4, u"", 87, 0}),
    [](const ::testing::TestParamInfo<PlatformCase>& param) {
      // "Os3_PalmPC2", "Os4_NoType_Error5"
      std::string name = "Os" + std::to_string(param.param.major) + "_";
      // Test names may not contain spaces, so "Palm PC2" becomes "PalmPC2". The test for 128 keeps
      // isalnum within the range it is defined for.
      for (char16_t ch : std::u16string_view(param.param.type)) {
        if (ch < 128 && std::isalnum(static_cast<int>(ch))) name += static_cast<char>(ch);
      }
      if (std::u16string_view(param.param.type).empty()) name += "NoType";
      // Keeps the two untyped cases on version 4 apart, as names must be unique.
      if (param.param.error) name += "_Error" + std::to_string(param.param.error);
      return name;
    });

TEST(Probes, DesktopCountsAsASmartphoneOnOs5) {
  plat::ResetProbes();
  EXPECT_EQ(KLGetPlatformCode(), 0x405);
  EXPECT_EQ(KLGetOSGeneration(), 771);
}

TEST(Probes, OsGenerations) {
  struct Case {
    plat::OsVersion version;
    uint16_t generation;
  };
  // Version 4.20 gives 771 even with build 1, so the version counts before the build. Within 4.10
  // the build decides: 11171 gives 770, and 11170, one lower, gives 768.
  for (const Case& c : {Case{{4, 20, 1}, 771}, Case{{5, 0, 1}, 771}, Case{{4, 10, 11171}, 770},
                        Case{{4, 10, 11170}, 768}, Case{{3, 0, 9348}, 768}}) {
    plat::SetOsVersion(c.version);
    EXPECT_EQ(KLGetOSGeneration(), c.generation)
        << c.version.major << "." << c.version.minor << " build " << c.version.build;
  }
  plat::ResetProbes();
}

TEST(Probes, DeviceModelIsExactAndCaseSensitive) {
  plat::SetOemInfo(u"AXIA A108");
  EXPECT_TRUE(KLIsAxiaDevice());
  plat::SetOemInfo(u"axia a108");
  EXPECT_FALSE(KLIsAxiaDevice());
  plat::ResetProbes();
}

TEST(Probes, CheckPlatformRefusesAPocketPcWithItsAlert) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  ASSERT_TRUE(platform.started());
  std::vector<uint16_t> shown;
  // Answers each alert at once, so KLCheckPlatform returns without waiting, and notes which one
  // was shown.
  plat::SetAlertAnswerer([&](uint16_t id, std::u16string_view, uint32_t) {
    shown.push_back(id);
    return IDOK;
  });
  plat::SetOsVersion({5, 1, 1});
  plat::SetPlatformType(u"SmartPhone");
  EXPECT_EQ(KLCheckPlatform(), 0);
  EXPECT_TRUE(shown.empty());
  plat::SetPlatformType(u"PocketPC");
  EXPECT_EQ(KLCheckPlatform(), -1);
  EXPECT_EQ(shown, std::vector<uint16_t>{4022});
  // The answerer refers to the local `shown`, so it is taken out before the test returns.
  plat::SetAlertAnswerer(nullptr);
}

}  // namespace
