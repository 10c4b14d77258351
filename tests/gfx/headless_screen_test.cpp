// A larger device screen on the headless platform: the game screen is scaled into it as the
// geometry says, and a tap on the device screen reaches the game pixel shown under it.
#include <gtest/gtest.h>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "gfx/screen.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_window.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace velbrin::test {
namespace {

// Every logical pixel has its own value: x in the high byte, y in the low.
uint16_t Pattern(int x, int y) { return static_cast<uint16_t>((x << 8) | y); }

plat::Options LargeScreen() {
  plat::Options options;
  options.screenWidth = 240;
  options.screenHeight = 320;
  return options;
}

class LargeScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    ResetTestApp();
    App().start = [] {
      if (KLCreateBackBuffer(240, 268) < 0) return KLStatus{-1};
      plat::PixelStore& back = *KLGetBackBuffer()->image;
      for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) back.row(y)[x] = Pattern(x, y);
      return KLStatus{0};
    };
    App().redraw = [] {
      KLUpdateScreen();
      return KLStatus{0};
    };
    ConfigureTestApp(&gKLApp);
    ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
    window_ = KLGetMainWindow();
    ASSERT_NE(window_, 0u);
  }
  void TearDown() override {
    KLStopApplication();
    ResetTestApp();
  }

  TempDir dir_;
  HeadlessPlatform platform_{dir_, LargeScreen()};
  KLWindow window_ = 0;
};

TEST_F(LargeScreenTest, GameScreenIsScaledIntoTheClientArea) {
  const plat::Size client = plat::GetClientSize(window_);
  ASSERT_EQ(client.width, 240);
  ASSERT_EQ(client.height, 280);  // 320 less the title and soft-key bars
  KLCalculateScreenGeometry(0);
  // sx = 240 x 2048 / 176 = 2792, sy = 280 x 2048 / 180 = 3185: scaled by the smaller.
  EXPECT_EQ(gKLScreen.scaling, 1);
  EXPECT_EQ(gKLScreen.scale, 2792);
  EXPECT_EQ(gKLScreen.present.w, 239);
  EXPECT_EQ(gKLScreen.present.h, 245);
  EXPECT_EQ(gKLScreen.originX, 0);
  EXPECT_EQ(gKLScreen.originY, -17);

  KLRedrawScreen();
  const plat::PixelStore screen = plat::ComposeDeviceScreen();
  ASSERT_EQ(screen.width(), 240);
  ASSERT_EQ(screen.height(), 320);
  const int top = plat::kTitleBarHeight;
  for (int wy = 0; wy < 280; ++wy) {
    for (int wx = 0; wx < 240; ++wx) {
      const uint16_t shown = screen.row(top + wy)[wx];
      const int bx = wx + gKLScreen.originX, by = wy + gKLScreen.originY;
      if (bx >= 0 && bx < 239 && by >= 0 && by < 245) {
        ASSERT_EQ(shown, Pattern(bx * 2048 / 2792, by * 2048 / 2792)) << wx << "," << wy;
      } else {
        ASSERT_EQ(shown, 0) << "border at " << wx << "," << wy;  // border colour 255, black
      }
    }
  }
}

TEST_F(LargeScreenTest, TapReachesTheGamePixelShownUnderIt) {
  KLRedrawScreen();
  const plat::PixelStore screen = plat::ComposeDeviceScreen();
  std::vector<std::pair<int, int>> taps;
  App().penEvent = [&](KLPenKind kind, int16_t x, int16_t y) {
    if (kind == KLPenKind::Down) taps.emplace_back(x, y);
  };
  const int points[][2] = {{0, 37}, {120, 160}, {137, 106}, {238, 281}, {60, 200}};
  for (const auto& p : points) {
    taps.clear();
    plat::detail::PostPointer(plat::PointerKind::Down, p[0], p[1]);
    plat::detail::PostPointer(plat::PointerKind::Up, p[0], p[1]);
    while (plat::detail::DispatchOnePending()) {
    }
    ASSERT_EQ(taps.size(), 1u) << p[0] << "," << p[1];
    const auto [x, y] = taps[0];
    EXPECT_EQ(screen.row(p[1])[p[0]], Pattern(x, y)) << "tap at " << p[0] << "," << p[1];
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 176);
    EXPECT_GE(y, 0);
    EXPECT_LT(y, 180);
  }
}

}  // namespace
}  // namespace velbrin::test
