// The program's icon: the main window's class names an ICON resource (a PNG), which goes to
// the backend for the desktop; the platform's PNG reader turns it into RGBA pixels.
#include <gtest/gtest.h>

#include <vector>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "framework/platform/backends.h"
#include "framework/platform/plat_resources.h"
#include "framework/platform/plat_screen.h"
#include "framework/platform/png_image.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::TempDir;

// A 5 x 3 picture: pure red on the left column, white elsewhere, as PNG bytes.
std::vector<uint8_t> SmallPng(const TempDir& dir) {
  plat::PixelStore store(5, 3);
  store.fill(0xFFFF);
  for (int y = 0; y < 3; ++y) store.row(y)[0] = 0xF800;
  const std::string path = dir.File("icon.png");
  EXPECT_TRUE(plat::WritePng(store, path.c_str()));
  const std::string bytes = velbrin::test::ReadWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

TEST(ProgramIcon, APngIsReadIntoRgbaPixels) {
  TempDir dir;
  const std::optional<plat::detail::RgbaImage> image = plat::detail::DecodePng(SmallPng(dir));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  ASSERT_EQ(image->pixels.size(), 5u * 3u * 4u);
  const std::vector<uint8_t> red(image->pixels.begin() + 2 * 20, image->pixels.begin() + 2 * 20 + 4);
  const std::vector<uint8_t> white(image->pixels.begin() + 2 * 20 + 4, image->pixels.begin() + 2 * 20 + 8);
  EXPECT_EQ(red, (std::vector<uint8_t>{255, 0, 0, 255}));  // last row, first pixel
  EXPECT_EQ(white, (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST(ProgramIcon, BytesThatAreNoWholePngAreRefused) {
  TempDir dir;
  const std::vector<uint8_t> png = SmallPng(dir);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> damaged = png;
  damaged[damaged.size() / 2] ^= 0xFF;  // the pixel data's checksum no longer holds
  const Case cases[] = {
      {"nothing", {}},
      {"not a PNG", std::vector<uint8_t>(64, 0x42)},
      {"the first half of a PNG", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"a PNG with a damaged byte", damaged},
  };
  for (const Case& c : cases) EXPECT_FALSE(plat::detail::DecodePng(c.bytes)) << c.what;
}

TEST(ProgramIcon, TheMainWindowHandsItsClassIconToTheBackend) {
  TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  ASSERT_TRUE(platform.started());
  velbrin::test::ResetTestApp();
  const std::vector<uint8_t> png = SmallPng(dir);
  plat::AddResource("ICON", 10, png);
  AppConfigure(&gKLApp);  // names icon 10
  EXPECT_TRUE(plat::detail::HeadlessIcon().empty());
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
  const std::span<const uint8_t> given = plat::detail::HeadlessIcon();
  EXPECT_EQ(std::vector<uint8_t>(given.begin(), given.end()), png);
  KLStopApplication();
  velbrin::test::ResetTestApp();
  plat::ClearAddedResources();
}

}  // namespace
