// Pixel stores and the emulated device screen. Everything is 16-bit 5-6-5.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat_types.h"

namespace plat {

// A 16-bit 5-6-5 pixel store with direct row access; rows are `pitch` pixels apart.
class PixelStore {
 public:
  PixelStore(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return width_; }
  uint16_t* bits() { return pixels_.data(); }
  const uint16_t* bits() const { return pixels_.data(); }
  uint16_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint16_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  void fill(uint16_t colour);

 private:
  int width_;
  int height_;
  std::vector<uint16_t> pixels_;
};

// The device screen: title bar, client area, soft-key bar.
inline constexpr int kTitleBarHeight = 20;
inline constexpr int kSoftKeyBarHeight = 20;

struct ScreenSize {
  int width;
  int height;
};
ScreenSize GetScreenSize();  // the device size (176 x 220 unless --screen said otherwise)

// Copies a rectangle of a store into a window's client area at (x, y), clipped to both.
// This is how a frame reaches the device screen; a copy that changes no pixel leaves the
// screen as shown, so the window is not drawn again for it.
void CopyToWindow(Window window, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
                  int height);
// Fills a rectangle of a window's client area.
void FillWindowRect(Window window, int x, int y, int width, int height, uint16_t colour);

class Font;

// A drawing context: where copies and text go (a window's client area, or a store), with the
// selected font and text colour.
struct DrawContext {
  Window window;      // non-zero: copies go into this window's client area
  PixelStore* store;  // otherwise: copies go into this store
  const Font* font;
  uint16_t textColour;
};
// The context of a window's client area (owned by the platform, valid while the window is).
DrawContext* GetWindowContext(Window window);
// Painting: the window is no longer marked for painting once BeginPaint returns.
DrawContext* BeginPaint(Window window);
void EndPaint(Window window, DrawContext* context);
// Copies a rectangle of a store to a context, clipped to both.
void CopyToContext(DrawContext* context, int x, int y, const PixelStore& source, int sourceX, int sourceY, int width,
                   int height);

// The device screen as the player sees it now (title bar, client, soft keys, any alert).
PixelStore ComposeDeviceScreen();
// The same into a store of the device screen's size (made that size if it is not).
void ComposeDeviceScreen(PixelStore& screen);
// Writes a store as a PNG file, moved into place whole; false on failure, with *why in the
// system's words (nothing is said on stderr).
bool WritePng(const PixelStore& store, const char* path, std::string* why);
bool WritePng(const PixelStore& store, const char* path);

// 5-6-5 packing of 8-bit channels, low bits dropped.
constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

}  // namespace plat
