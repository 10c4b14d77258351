// The graphics engine started on the headless platform, and bitmap resources made in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/blobs.h"
#include "gfx/fonts.h"
#include "gfx/planes.h"
#include "gfx/screen.h"
#include "tests/support/headless.h"

namespace velbrin::test {

// A BMP file image: 24-bit, bottom-up rows (or 16-bit 5-6-5 bit fields, top-down).
struct Rgb {
  int r, g, b;
};
std::vector<uint8_t> MakeBmp24(int width, int height, const std::function<Rgb(int, int)>& pixel);
std::vector<uint8_t> MakeBmp565TopDown(int width, int height, const std::function<uint16_t(int, int)>& pixel);

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    KLResetFonts();
    KLResetGraphics();
    ASSERT_EQ(KLStartGraphics(), 0);
  }
  void TearDown() override {
    KLResetFonts();
    KLResetGraphics();
  }

  // The drawing plane as a slot plane filled with one colour.
  KLPlane* MakeTarget(uint16_t id, int16_t width, int16_t height, uint16_t colour, bool withMask = false) {
    EXPECT_EQ(KLCreatePlane(id, width, height, withMask), 0);
    KLPlane* plane = KLGetPlane(id);
    plane->image->fill(colour);
    if (plane->mask) plane->mask->fill(0xFFFF);
    EXPECT_EQ(KLDrawToPlane(id), 0);
    return plane;
  }

  TempDir dir_;
  HeadlessPlatform platform_{dir_};
};

}  // namespace velbrin::test
