// The program's icon: the main window's class names an ICON resource (a BMP image with alpha),
// which goes to the backend for the desktop and is drawn by dialogs; the platform reads it.
#include <gtest/gtest.h>

#include <vector>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "framework/platform/backends.h"
#include "framework/platform/icon.h"
#include "framework/platform/icon_image.h"
#include "framework/platform/plat_resources.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A 3 x 2 icon: top row red (opaque), green, clear; bottom row blue, half-opaque white, black.
// bits 32: BI_BITFIELDS with a 108-byte header and an alpha mask; 24: BI_RGB, all opaque.
std::vector<uint8_t> SmallIcon(int bits, bool topDown = false) {
  const uint8_t rgba[2][3][4] = {{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 0}},
                                 {{0, 0, 255, 255}, {255, 255, 255, 128}, {0, 0, 0, 255}}};
  const uint32_t infoSize = bits == 32 ? 108 : 40;
  const uint32_t rowBytes = (3 * uint32_t(bits) / 8 + 3) / 4 * 4;
  std::vector<uint8_t> b = {'B', 'M'};
  Put32(b, 14 + infoSize + 2 * rowBytes);
  Put32(b, 0);
  Put32(b, 14 + infoSize);
  Put32(b, infoSize);
  Put32(b, 3);
  Put32(b, topDown ? uint32_t(-2) : 2u);
  Put16(b, 1);
  Put16(b, uint16_t(bits));
  Put32(b, bits == 32 ? 3 : 0);
  for (int i = 0; i < 5; ++i) Put32(b, 0);
  if (bits == 32) {
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(b, mask);
    while (b.size() < 14 + infoSize) b.push_back(0);
  }
  for (int row = 0; row < 2; ++row) {
    const int y = topDown ? row : 1 - row;
    size_t written = 0;
    for (int x = 0; x < 3; ++x) {
      b.insert(b.end(), {rgba[y][x][2], rgba[y][x][1], rgba[y][x][0]});
      if (bits == 32) b.push_back(rgba[y][x][3]);
      written += size_t(bits) / 8;
    }
    for (; written % 4; ++written) b.push_back(0);
  }
  return b;
}

std::vector<uint8_t> Pixel(const plat::detail::RgbaImage& image, int x, int y) {
  const auto at = image.pixels.begin() + (y * image.width + x) * 4;
  return {at, at + 4};
}

TEST(ProgramIcon, ReadIntoRgbaRowsTopFirst) {
  using Bytes = std::vector<uint8_t>;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint8_t clearAlpha;    // the top row's third pixel
    uint8_t whiteAlpha;    // the bottom row's second pixel
  };
  const Case cases[] = {
      {"32 bits with alpha, bottom-up", SmallIcon(32), 0, 128},
      {"32 bits with alpha, top-down", SmallIcon(32, true), 0, 128},
      {"24 bits, opaque", SmallIcon(24), 255, 255},
  };
  for (const Case& c : cases) {
    const std::optional<plat::detail::RgbaImage> image = plat::detail::DecodeIcon(c.bytes);
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->width, 3) << c.what;
    EXPECT_EQ(image->height, 2) << c.what;
    EXPECT_EQ(Pixel(*image, 0, 0), (Bytes{255, 0, 0, 255})) << c.what;
    EXPECT_EQ(Pixel(*image, 1, 0), (Bytes{0, 255, 0, 255})) << c.what;
    EXPECT_EQ(Pixel(*image, 2, 0)[3], c.clearAlpha) << c.what;
    EXPECT_EQ(Pixel(*image, 0, 1), (Bytes{0, 0, 255, 255})) << c.what;
    EXPECT_EQ(Pixel(*image, 1, 1), (Bytes{255, 255, 255, c.whiteAlpha})) << c.what;
  }
}

TEST(ProgramIcon, BytesThatAreNoWholeIconAreRefused) {
  const std::vector<uint8_t> good = SmallIcon(32);
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"not a BMP", std::vector<uint8_t>(200, 0x42)},
      {"the pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"a pixel offset past the end", with(11, 0x7F)},
      {"an unknown header size", with(14, 41)},
      {"no width", with(18, 0)},
      {"a huge width", with(20, 0x10)},
      {"8 bits a pixel", with(28, 8)},
      {"run-length compression", with(30, 1)},
      {"no red mask", [&] {
         std::vector<uint8_t> b = good;
         for (int i = 54; i < 58; ++i) b[size_t(i)] = 0;
         return b;
       }()},
  };
  for (const Case& c : cases) EXPECT_FALSE(plat::detail::DecodeIcon(c.bytes)) << c.what;
}

TEST(ProgramIcon, DialogsDrawTheSameResourceWithItsClearPixelsLeftOut) {
  plat::AddResource("ICON", 77, SmallIcon(32));
  const std::optional<plat::detail::Icon> icon = plat::detail::LoadIcon(77);
  plat::ClearAddedResources();
  ASSERT_TRUE(icon);
  ASSERT_EQ(icon->width, 3);
  ASSERT_EQ(icon->height, 2);
  EXPECT_EQ(icon->pixels[0], plat::Rgb565(255, 0, 0));
  EXPECT_EQ(icon->pixels[3], plat::Rgb565(0, 0, 255));
  EXPECT_EQ(icon->opaque, (std::vector<bool>{true, true, false, true, true, true}));  // half alpha counts
  EXPECT_FALSE(plat::detail::LoadIcon(78));
}

TEST(ProgramIcon, TheMainWindowHandsItsClassIconToTheBackend) {
  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform(dir);
  ASSERT_TRUE(platform.started());
  velbrin::test::ResetTestApp();
  const std::vector<uint8_t> icon = SmallIcon(32);
  plat::AddResource("ICON", 10, icon);
  AppConfigure(&gKLApp);  // names icon 10
  EXPECT_TRUE(plat::detail::HeadlessIcon().empty());
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
  const std::span<const uint8_t> given = plat::detail::HeadlessIcon();
  EXPECT_EQ(std::vector<uint8_t>(given.begin(), given.end()), icon);
  KLStopApplication();
  velbrin::test::ResetTestApp();
  plat::ClearAddedResources();
}

}  // namespace
