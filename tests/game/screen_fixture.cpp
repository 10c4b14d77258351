// The started game with stand-in pictures, for the screen and frame-loop tests.
#include "tests/game/screen_fixture.h"

#include <functional>
#include <vector>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_store.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"
#include "platform/plat_clock.h"
#include "platform/plat_resources.h"

namespace velbrin::test {
namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint32_t value) {
  // Low byte first, as bitmap files store their numbers. The vector must already reach past at +
  // 1, because nothing here grows it.
  v[at] = static_cast<uint8_t>(value);
  v[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t value) {
  Put16(v, at, value & 0xFFFF);
  Put16(v, at + 2, value >> 16);
}

// A top-down 5-6-5 bitmap file image.
std::vector<uint8_t> Bitmap(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
  // Rows are padded to a multiple of four bytes: a width of 3 needs 6 bytes, and (6 + 3) & ~3
  // gives 8.
  const size_t rowBytes = (static_cast<size_t>(width) * 2 + 3) & ~size_t{3};
  // File header, info header and three four-byte colour masks, so the pixels start at byte 66.
  const size_t offset = 14 + 40 + 12;
  std::vector<uint8_t> v(offset + rowBytes * static_cast<size_t>(height), 0);
  v[0] = 'B';
  v[1] = 'M';
  Put32(v, 2, static_cast<uint32_t>(v.size()));
  Put32(v, 10, static_cast<uint32_t>(offset));
  Put32(v, 14, 40);
  Put32(v, 18, static_cast<uint32_t>(width));
  // A negative height marks the rows as stored top first, which lets the loop below write row y at
  // y * rowBytes without flipping.
  Put32(v, 22, static_cast<uint32_t>(-height));
  Put16(v, 26, 1);
  Put16(v, 28, 16);
  // Compression 3 means that the colour masks follow the header; they are the red, green and blue
  // masks at 54, 58 and 62.
  Put32(v, 30, 3);
  Put32(v, 54, 0xF800);
  Put32(v, 58, 0x07E0);
  Put32(v, 62, 0x001F);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Put16(v, offset + static_cast<size_t>(y) * rowBytes + 2 * static_cast<size_t>(x), pixel(x, y));
    }
  }
  return v;
}

void Add(uint16_t id, int width, int height, const std::function<uint16_t(int, int)>& pixel) {
  plat::AddResource("BITMAP", id, Bitmap(width, height, pixel));
}

}  // namespace

void AddStandInArt() {
  auto opaque = [](int, int) -> uint16_t { return 0; };
  Add(2000, 176, 280, [](int x, int y) { return SpritePixel(x, y); });
  Add(2200, 176, 280, opaque);
  Add(2001, 100, 34, [](int, int) { return kPlatePixel; });
  // Cells of 16 by 16 pixels, eight colours across and six frames down. Pixel (35, 20) lies in
  // colour 2, frame 1 and holds 0xC100 + 8 + 2 = 0xC10A.
  Add(2002, 128, 96, [](int x, int y) { return AtomPixel(x / 16, y / 16); });
  Add(2202, 128, 96, opaque);
  Add(2003, 176, 180, [](int, int) { return kTitlePixel; });
  Add(2004, 176, 180, [](int, int) { return kBackgroundPixel; });
  Add(2006, 102, 55, [](int x, int y) { return BombIconPixel(x, y); });
}

void GameScreenTest::SetUp() { Start(); }

void GameScreenTest::Start() {
  platform_.emplace(dir_);
  ASSERT_TRUE(platform_->started());
  AddStandInArt();
  GameResetRecords();
  gGameCalls = kGameRealCalls;
  AppConfigure(&gKLApp);
  ASSERT_EQ(KLCreateMainWindow(nullptr, 1), 0);
}

void GameScreenTest::TearDown() {
  KLStopApplication();
  plat::ClearAddedResources();
  GameResetStore();
}

void GameScreenTest::Restart() {
  // The fixture's own TearDown ends the first run, and the test framework calls it again for the
  // second. dir_ is left alone, so the new platform finds the files of the old one.
  TearDown();
  platform_.reset();
  Start();
}

uint16_t GameScreenTest::Pixel(int x, int y) { return KLGetBackBuffer()->image->row(y)[x]; }

void GameScreenTest::Run(uint32_t ms) { plat::AdvanceClock(ms); }

void GameScreenTest::Frames(int count) {
  // The interval counts hundredths of a second, hence the factor 10. It is read again on each pass
  // because a frame may change the state and with it the interval.
  for (int i = 0; i < count; ++i) plat::AdvanceClock(10u * static_cast<uint32_t>(gKLRunState.frameInterval));
}

}  // namespace velbrin::test
