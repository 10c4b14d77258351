// Draws the title bar (application name and the machine's battery) and the soft-key bar (two
// labels) in the style of the phone.
#include "platform/internal/device_chrome.h"

#include <algorithm>
#include <string>

#include "platform/plat_probes.h"

namespace plat::detail {
namespace {

Font* gFonts[2] = {nullptr, nullptr};

// Copies `rows` whole rows of one store to another of the same width.
void CopyRows(PixelStore& target, int targetTop, const PixelStore& source, int sourceTop, int rows) {
  for (int y = 0; y < rows; ++y) std::copy_n(source.row(sourceTop + y), source.width(), target.row(targetTop + y));
}

// A bar as last drawn, kept so that a frame with the same labels copies it instead of shaping
// and drawing its text again (the window presents every frame of an animation).
struct BarCache {
  std::u16string key;
  int width = -1;
  int height = -1;
  const Font* font = nullptr;
  PixelStore picture{0, 0};

  bool Holds(std::u16string_view k, int w, int h, const Font* f) const {
    return width == w && height == h && font == f && key == k;
  }
  void Keep(std::u16string_view k, const PixelStore& screen, int top, int h, const Font* f) {
    key.assign(k);
    width = screen.width();
    height = h;
    font = f;
    picture = PixelStore(width, h);
    CopyRows(picture, 0, screen, top, h);
  }
};
BarCache gTitleBar;
BarCache gSoftKeyBar;

uint16_t Mix(int r0, int g0, int b0, int r1, int g1, int b1, int t, int n) {
  return Rgb565(r0 + (r1 - r0) * t / n, g0 + (g1 - g0) * t / n, b0 + (b1 - b0) * t / n);
}

}  // namespace

void FillStoreRect(PixelStore& store, int x, int y, int width, int height, uint16_t colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, store.width()), y1 = std::min(y + height, store.height());
  for (int row = y0; row < y1; ++row) {
    if (x1 > x0) std::fill(store.row(row) + x0, store.row(row) + x1, colour);
  }
}

const Font* ChromeFont(bool bold) {
  Font*& f = gFonts[bold ? 1 : 0];
  if (!f) f = CreateFont({u"Tahoma", 14, bold ? 700 : 400, false});
  return f;
}

void ReleaseChromeFonts() {
  for (Font*& f : gFonts) {
    if (f) DeleteFont(f);
    f = nullptr;
  }
  gTitleBar = BarCache{};
  gSoftKeyBar = BarCache{};
}

// The battery at the bar's right end: its level fills the body, red when low; a charging
// battery shows a plug's two prongs beside it.
void DrawBattery(PixelStore& screen, int right, const BatteryState& battery) {
  const uint16_t white = Rgb565(255, 255, 255);
  FillStoreRect(screen, right - 16, 6, 14, 8, white);
  FillStoreRect(screen, right - 2, 8, 2, 4, white);
  FillStoreRect(screen, right - 15, 7, 12, 6, Rgb565(16, 40, 88));
  const int fill = (10 * std::clamp(battery.percent, 0, 100) + 50) / 100;
  const uint16_t colour = battery.percent <= 15 ? Rgb565(240, 72, 64) : Rgb565(120, 230, 120);
  FillStoreRect(screen, right - 14, 8, fill, 4, colour);
  if (battery.charging) {
    FillStoreRect(screen, right - 23, 7, 4, 6, white);
    FillStoreRect(screen, right - 26, 8, 3, 1, white);
    FillStoreRect(screen, right - 26, 11, 3, 1, white);
    FillStoreRect(screen, right - 19, 9, 2, 2, white);
  }
}

void DrawTitleBar(PixelStore& screen, std::u16string_view title) {
  const int h = std::min(kTitleBarHeight, screen.height());
  const Font* chromeFont = ChromeFont(true);
  const BatteryState battery = GetBattery();
  // The key holds the title and, apart by a character no title has, the battery's state.
  std::u16string key(title);
  key += u'\0';
  key += static_cast<char16_t>(battery.present ? 1 + battery.percent + (battery.charging ? 128 : 0) : 0);
  if (gTitleBar.Holds(key, screen.width(), h, chromeFont)) {
    CopyRows(screen, 0, gTitleBar.picture, 0, h);
    return;
  }
  for (int y = 0; y < h; ++y) FillStoreRect(screen, 0, y, screen.width(), 1, Mix(24, 48, 104, 8, 24, 64, y, h));
  FillStoreRect(screen, 0, h - 1, screen.width(), 1, Rgb565(96, 128, 192));
  const uint16_t white = Rgb565(255, 255, 255);
  // No signal bars: the desktop has no phone network. The battery, where there is one.
  const int right = screen.width() - 4;
  if (battery.present) DrawBattery(screen, right, battery);
  if (const Font* font = ChromeFont(true)) {
    const ClipRect clip{2, 0, std::max(0, right - 30), h};
    DrawText(screen, font, white, 4, (h - FontCellHeight(font)) / 2, title, &clip);
  }
  gTitleBar.Keep(key, screen, 0, h, chromeFont);
}

void DrawSoftKeyBar(PixelStore& screen, int top, std::u16string_view left, std::u16string_view right) {
  const int h = screen.height() - top;
  if (h <= 0) return;
  // The key holds both labels, apart by a character no label has, and the bar's place.
  std::u16string key(left);
  key += u'\0';
  key += right;
  key += static_cast<char16_t>(top);
  const Font* chromeFont = ChromeFont(true);
  if (gSoftKeyBar.Holds(key, screen.width(), h, chromeFont)) {
    CopyRows(screen, top, gSoftKeyBar.picture, 0, h);
    return;
  }
  for (int y = 0; y < h; ++y) FillStoreRect(screen, 0, top + y, screen.width(), 1, Mix(56, 60, 72, 16, 18, 24, y, h));
  FillStoreRect(screen, 0, top, screen.width(), 1, Rgb565(120, 126, 140));
  FillStoreRect(screen, screen.width() / 2, top + 4, 1, std::max(0, h - 8), Rgb565(90, 94, 108));
  const Font* font = chromeFont;
  if (!font) return;
  const uint16_t white = Rgb565(255, 255, 255);
  const int y = top + (h - FontCellHeight(font)) / 2;
  const int half = screen.width() / 2;
  const ClipRect leftClip{0, top, half - 2, h};
  const ClipRect rightClip{half + 2, top, screen.width() - half - 2, h};
  DrawText(screen, font, white, 6, y, left, &leftClip);
  const int width = MeasureText(font, right).width;
  DrawText(screen, font, white, screen.width() - 6 - width, y, right, &rightClip);
  gSoftKeyBar.Keep(key, screen, top, h, chromeFont);
}

}  // namespace plat::detail
