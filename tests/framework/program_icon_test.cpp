// The program's icon: the main window's class names an ICON resource, which goes to the
// backend for the desktop as RGBA pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/internal/icon.h"
#include "platform/plat_resources.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// 3 x 2: red, white, clear on top; blue, a mid grey, black below.
const std::string kSmallIcon = "3 2\nr FF0000\nw FFFFFF\nb 0000FF\ng 808080\nk 000000\npixels\nrw.\nbgk\n";

TEST(ProgramIcon, TheDesktopGetsStraightRgbaWithTheClearPixelsClear) {
  plat::AddResource("ICON", 77, Bytes(kSmallIcon));
  const std::optional<plat::detail::Icon> icon = plat::detail::LoadIcon(77);
  plat::ClearAddedResources();
  ASSERT_TRUE(icon);
  const std::vector<uint8_t> rgba = plat::detail::IconRgba(*icon);
  const std::vector<uint8_t> expected = {
      255, 0, 0,   255, 255, 255, 255, 255, 0, 0, 0, 0,    // full channels widen to 255
      0,   0, 255, 255, 132, 130, 132, 255, 0, 0, 0, 255,  // 0x80 keeps its 5-6-5 bits
  };
  EXPECT_EQ(rgba, expected);
}

TEST(ProgramIcon, TheMainWindowHandsItsClassIconToTheBackend) {
  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  ASSERT_TRUE(platform.started());
  velbrin::test::ResetTestApp();
  plat::AddResource("ICON", 10, Bytes(kSmallIcon));
  velbrin::test::ConfigureTestApp(&gKLApp);  // names icon 10
  EXPECT_EQ(plat::detail::HeadlessIcon(), nullptr);
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
  const plat::detail::Icon* given = plat::detail::HeadlessIcon();
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given->width, 3);
  EXPECT_EQ(given->height, 2);
  EXPECT_EQ(given->opaque, (std::vector<bool>{true, true, false, true, true, true}));
  KLStopApplication();
  velbrin::test::ResetTestApp();
  plat::ClearAddedResources();
}

TEST(ProgramIcon, ADamagedIconResourceLeavesTheWindowWithoutOne) {
  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  ASSERT_TRUE(platform.started());
  velbrin::test::ResetTestApp();
  plat::AddResource("ICON", 10, Bytes("3 2\nr FF0000\npixels\nrr\n"));  // rows cut short
  velbrin::test::ConfigureTestApp(&gKLApp);
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
  EXPECT_EQ(plat::detail::HeadlessIcon(), nullptr);
  KLStopApplication();
  velbrin::test::ResetTestApp();
  plat::ClearAddedResources();
}

}  // namespace
