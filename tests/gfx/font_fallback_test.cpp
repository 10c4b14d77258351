// Fonts when the condensed face is missing: the plain face stands in, and the program says so
// once; with no face at all it says that once and draws no text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/plat_text.h"
#include "tests/support/headless.h"

namespace velbrin::test {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu";

// In a child process: the platform's fonts read from dir.
void OpenFontsFrom(const std::string& dir, bool expectFonts) {
  ::setenv("VELBRIN_FONT_DIR", dir.c_str(), 1);
  for (int i = 0; i < 3; ++i) {
    plat::Font* normal = plat::CreateFont({u"Tahoma", 14, 400, false});
    plat::Font* bold = plat::CreateFont({u"Tahoma", 18, 700, false});
    if ((normal != nullptr) != expectFonts || (bold != nullptr) != expectFonts) std::_Exit(3);
    if (normal && plat::MeasureText(normal, u"Velbrin").width <= 0) std::_Exit(4);
    plat::DeleteFont(normal);
    plat::DeleteFont(bold);
  }
  std::_Exit(0);
}

TEST(FontFallback, PlainFaceStandsInAndTheProgramSaysSoOnce) {
  if (!std::filesystem::exists(std::string(kDejaVu) + "/DejaVuSans.ttf"))
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    std::filesystem::create_symlink(std::string(kDejaVu) + "/" + face, dir.File(face));
  }
  EXPECT_EXIT(OpenFontsFrom(dir.path(), true), testing::ExitedWithCode(0),
              "^velbrin: cannot open the font [^\n]*/DejaVuSansCondensed.ttf \\(no such file\\); using "
              "DejaVuSans.ttf instead[^\n]*\n$");
}

TEST(FontFallback, NoFaceAtAllIsSaidOnceAndDrawsNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  EXPECT_EXIT(
      OpenFontsFrom(dir.path(), false), testing::ExitedWithCode(0),
      "^velbrin: cannot open the font [^\n]*DejaVuSansCondensed.ttf \\(no such file\\) nor [^\n]*DejaVuSans.ttf "
      "\\(no such file\\); text is not drawn\n$");
}

}  // namespace
}  // namespace velbrin::test
