// A started application on the headless platform, with the stand-in callbacks.
#pragma once

#include <gtest/gtest.h>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace velbrin::test {

// Gives each test a started application with a main window. The callbacks are configured before
// the window is created, and the calls recorded up to then are cleared, so a test sees only its
// own.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    ResetTestApp();
    ConfigureTestApp(&gKLApp);
    ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
    window_ = KLGetMainWindow();
    ASSERT_NE(window_, 0u);
    App().calls.clear();
    App().postedEvents.clear();
  }
  void TearDown() override {
    KLStopApplication();
    ResetTestApp();
  }

  // Calls the window procedure directly, bypassing the message queue.
  int32_t Send(uint32_t message, uint32_t wParam = 0, int32_t lParam = 0) {
    return KLWindowProc(window_, message, wParam, lParam);
  }

  TempDir dir_;
  HeadlessPlatform platform_{dir_};
  KLWindow window_ = 0;
};

}  // namespace velbrin::test
