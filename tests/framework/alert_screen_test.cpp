// What an open alert looks like on the device screen: caption, icon, text and its buttons on
// the soft keys, over the main window.
#include <gtest/gtest.h>

#include <string>

#include "framework/kl_alert.h"
#include "platform/plat_alert.h"
#include "platform/plat_screen.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

int CountPixels(const plat::PixelStore& s, int x0, int y0, int x1, int y1, bool (*match)(uint16_t)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += match(s.row(y)[x]) ? 1 : 0;
  return n;
}

bool Reddish(uint16_t p) { return (p >> 11) > 20 && ((p >> 5) & 0x3F) < 20 && (p & 0x1F) < 10; }
bool Bright(uint16_t p) { return (p >> 11) > 24 && ((p >> 5) & 0x3F) > 50 && (p & 0x1F) > 24; }
bool Dark(uint16_t p) { return (p >> 11) < 6 && ((p >> 5) & 0x3F) < 12 && (p & 0x1F) < 6; }

TEST(AlertScreen, ShowsCaptionIconTextAndSoftKeys) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  plat::PixelStore shown(1, 1);
  plat::SetAlertAnswerer([&](uint16_t, std::u16string_view, uint32_t) {
    shown = plat::ComposeDeviceScreen();
    return IDOK;
  });
  EXPECT_EQ(KLAlert(4006), 0);
  plat::SetAlertAnswerer(nullptr);
  ASSERT_EQ(shown.width(), 176);
  ASSERT_EQ(shown.height(), 220);
  plat::WritePng(shown, (std::string(VELBRIN_BINARY_DIR) + "/alert-4006.png").c_str());
  // The stop icon, left of the text.
  EXPECT_GT(CountPixels(shown, 6, 50, 34, 78, Reddish), 300);
  // Black text to the right of the icon, below the caption strip.
  EXPECT_GT(CountPixels(shown, 42, 48, 176, 120, Dark), 100);
  // "OK" on the left soft key, nothing on the right one.
  EXPECT_GT(CountPixels(shown, 0, 201, 88, 220, Bright), 20);
  EXPECT_EQ(CountPixels(shown, 90, 202, 176, 220, Bright), 0);
}

// A word longer than a line (a file's path) is broken onto the next lines, not cut off.
TEST(AlertScreen, AWordLongerThanALineGoesOnToTheNextLines) {
  TempDir dir;
  HeadlessPlatform platform(dir);
  plat::PixelStore shown(1, 1);
  plat::SetAlertAnswerer([&](uint16_t, std::u16string_view, uint32_t) {
    shown = plat::ComposeDeviceScreen();
    return IDOK;
  });
  EXPECT_EQ(plat::MessageBox(0, u"/home/player/.config/velbrin/settings.txt.damaged-20261218-101010", u"Settings",
                             MB_OK | MB_ICONEXCLAMATION),
            IDOK);
  plat::SetAlertAnswerer(nullptr);
  ASSERT_EQ(shown.height(), 220);
  // Text on the first line and on the lines below it.
  EXPECT_GT(CountPixels(shown, 42, 48, 176, 62, Dark), 30);
  EXPECT_GT(CountPixels(shown, 42, 64, 176, 110, Dark), 60);
}

}  // namespace
