// The device screen changing shape while the program runs: which screen a window's shape
// chooses, the first finger as the pointer, and the framework laying its screen out again
// through WM_SIZE when the runner's `screen` turns the phone.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "gfx/screen.h"
#include "platform/internal/first_finger.h"
#include "platform/internal/screen_fit.h"
#include "platform/plat_screen.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::App;
using velbrin::test::HeadlessPlatform;
using velbrin::test::ResetTestApp;
using velbrin::test::TempDir;

struct WindowCase {
  const char* name;
  int windowW, windowH;
  int screenW, screenH;
};

class ScreenForWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScreenForWindow, ChoosesAScreenOfTheWindowsShape) {
  const WindowCase& c = GetParam();
  const plat::ScreenSize s = plat::detail::ScreenForWindow(c.windowW, c.windowH, {176, 220});
  EXPECT_EQ(s.width, c.screenW);
  EXPECT_EQ(s.height, c.screenH);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenForWindow,
    ::testing::Values(
        // The phone's own shape, at a whole zoom or a little off it, keeps the phone's screen.
        WindowCase{"zoom3", 528, 660, 176, 220}, WindowCase{"zoom1", 176, 220, 176, 220},
        WindowCase{"wider", 600, 660, 176, 220}, WindowCase{"landscape", 1920, 1080, 176, 220},
        WindowCase{"nothing", 0, 0, 176, 220},
        // Taller: a screen of the window's shape, filling it at the largest whole zoom.
        WindowCase{"slightlyTaller", 528, 700, 176, 233}, WindowCase{"phone360", 360, 720, 180, 360},
        WindowCase{"phone720", 720, 1440, 180, 360}, WindowCase{"phone1080", 1080, 2340, 180, 390},
        WindowCase{"qhd", 540, 960, 180, 320},
        // Between two zooms the width stops at the widest phone screen; very tall at --screen's limit.
        WindowCase{"narrow", 300, 600, 240, 600}, WindowCase{"ribbon", 176, 5000, 176, 4096}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FirstFinger, IsThePointerUntilItLifts) {
  plat::detail::FirstFinger first;
  using K = plat::PointerKind;
  struct Event {
    K kind;
    int64_t device, finger;
    bool taken;
  };
  // Down, a second finger meanwhile (down, move, up: none of it), moves, up; then the
  // second finger, down again, is the pointer.
  const std::vector<Event> events = {{K::Down, 1, 5, true}, {K::Down, 1, 6, false}, {K::Move, 1, 6, false},
                                     {K::Move, 1, 5, true}, {K::Up, 1, 6, false},   {K::Down, 2, 5, false},
                                     {K::Up, 1, 5, true},   {K::Move, 1, 5, false}, {K::Down, 1, 6, true},
                                     {K::Up, 1, 6, true}};
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    EXPECT_EQ(first.Takes(e.kind, e.device, e.finger), e.taken) << "event " << i;
  }
  EXPECT_TRUE(first.Takes(K::Down, 3, 1));
  first.Forget();  // the focus went while it was down: the next finger down is the pointer
  EXPECT_TRUE(first.Takes(K::Down, 3, 2));
}

TEST(TouchToWindow, FractionsOfTheWindowArePixelsOfIt) {
  EXPECT_EQ(plat::detail::TouchToWindow(0.0f, 528), 0);
  EXPECT_EQ(plat::detail::TouchToWindow(0.5f, 528), 264);
  EXPECT_EQ(plat::detail::TouchToWindow(1.0f, 528), 527);  // the edge is the last pixel
  EXPECT_LT(plat::detail::TouchToWindow(-0.01f, 528), 0);  // outside stays outside
  EXPECT_GE(plat::detail::TouchToWindow(1.01f, 528), 528);
}

class ScreenChange : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestApp(); }
  void TearDown() override { ResetTestApp(); }

  plat::Options WithScript(const std::string& text) {
    const std::string path = dir_.File("run.script");
    std::ofstream(path) << text;
    plat::Options options;
    options.script = path;
    return options;
  }

  TempDir dir_;
};

TEST_F(ScreenChange, TheFrameworkLaysItsScreenOutAgainAndThePointerFollows) {
  // Upright at 180 x 360: the client area is 180 x 320; the game is scaled to the width
  // (2094 / 2048), 179 x 184, centred with 68 lines above it. Then back to the phone's own.
  HeadlessPlatform platform(dir_, WithScript("wait 10\nscreen 180x360\nwait 10\ntap 90 180\nrelease 90 180\n"
                                             "wait 10\nscreen 176x220\nwait 10\ntap 90 60\nrelease 90 60\n"));
  ASSERT_TRUE(platform.started());
  struct Seen {
    int16_t deviceW, deviceH, originX, originY, presentW, presentH;
    int32_t scale;
  };
  std::vector<Seen> geometry;
  App().postEvent = [&geometry](const KLMessage* m) {
    if (m->id == WM_SIZE) {
      const KLScreen& s = gKLScreen;
      geometry.push_back({s.deviceWidth, s.deviceHeight, s.originX, s.originY, s.present.w, s.present.h, s.scale});
    }
  };
  KLMain(nullptr, nullptr, u"", 1);
  ASSERT_EQ(geometry.size(), 3u);  // at creation, then at each turn
  EXPECT_EQ(geometry[1].deviceW, 180);
  EXPECT_EQ(geometry[1].deviceH, 320);
  EXPECT_EQ(geometry[1].scale, 2094);
  EXPECT_EQ(geometry[1].presentW, 179);
  EXPECT_EQ(geometry[1].presentH, 184);
  EXPECT_EQ(geometry[1].originX, 0);
  EXPECT_EQ(geometry[1].originY, -68);
  EXPECT_EQ(geometry[2].deviceW, 176);
  EXPECT_EQ(geometry[2].deviceH, 180);
  EXPECT_EQ(geometry[2].scale, kKLScaleOne);
  EXPECT_EQ(geometry[2].originY, 0);
  std::vector<std::string> pens;
  for (const std::string& call : App().calls) {
    if (call.rfind("AppPenEvent", 0) == 0) pens.push_back(call);
  }
  // Device (90, 180) is client (90, 160): game ((90 + 0) * 2048 / 2094, (160 - 68) * 2048 / 2094).
  EXPECT_EQ(pens, (std::vector<std::string>{"AppPenEvent 1 88 89", "AppPenEvent 0 88 89", "AppPenEvent 1 90 40",
                                            "AppPenEvent 0 90 40"}));
}

TEST_F(ScreenChange, TheScreenOfTheRunIsTheTurnedOne) {
  HeadlessPlatform platform(dir_, WithScript("screen 240x400\nwait 10\n"));
  ASSERT_TRUE(platform.started());
  KLMain(nullptr, nullptr, u"", 1);
  const plat::PixelStore shown = plat::ComposeDeviceScreen();
  EXPECT_EQ(shown.width(), 240);
  EXPECT_EQ(shown.height(), 400);
}

}  // namespace
