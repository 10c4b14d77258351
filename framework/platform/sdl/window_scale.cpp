// The letterbox geometry and the zoomed 5-6-5 -> 32-bit copy of the SDL window's picture.
#include "framework/platform/sdl/window_scale.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace plat {

// Fits the source picture into the window at the largest whole-number zoom, centred, and copies it
// there as 32-bit pixels. The Letterbox computed here drives the rest: WindowToDevice uses it to
// turn window points back into picture points, and the row copy uses it to place pixels and black
// borders. Colours go through a shared lookup table that is rebuilt when the channel layout
// changes. ScaleRowsToRgb32 redraws a band of source rows and reports the window rows it wrote;
// ScaleToRgb32 redraws them all and blacks the rows outside that band.
Letterbox FitLetterbox(int screenW, int screenH, int windowW, int windowH) {
  Letterbox box{};
  // A 240x320 picture in an 800x700 window gets min(3, 2) = 2. A window smaller than the picture
  // would give 0; the outer max keeps the zoom at least 1, which the later divisions by it rely
  // on.
  box.zoom = std::max(1, std::min(windowW / std::max(1, screenW), windowH / std::max(1, screenH)));
  box.width = screenW * box.zoom;
  box.height = screenH * box.zoom;
  // When the picture is larger than the window the offset stays 0, so the overflow is cut at the
  // right and bottom.
  box.x = std::max(0, (windowW - box.width) / 2);
  box.y = std::max(0, (windowH - box.height) / 2);
  return box;
}

namespace {
// Rounds down for positive b, where plain division rounds toward zero: -1 / 2 becomes -1, so a
// point just left of the picture does not land in column 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

void WindowToDevice(const Letterbox& box, int x, int y, int* deviceX, int* deviceY) {
  *deviceX = FloorDiv(x - box.x, box.zoom);
  *deviceY = FloorDiv(y - box.y, box.zoom);
}

namespace {

// 5-6-5 -> 32-bit for every colour: built once, 256 KB, reused by every frame.
const uint32_t* WideningTable(const Rgb32Layout& layout) {
  static std::array<uint32_t, 65536> table{};
  // Shifts of -1 match no real layout, so the first call fills the table. A later call with
  // another layout overwrites the same storage, and with it the colours behind pointers handed out
  // before.
  static Rgb32Layout built{-1, -1, -1};
  if (built.redShift != layout.redShift || built.greenShift != layout.greenShift ||
      built.blueShift != layout.blueShift) {
    for (uint32_t c = 0; c < 65536; ++c) {
      const uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
      // Repeating the top bits in the low ones stretches each channel to the full range: 31
      // becomes 248 | 7 = 255, and 0 stays 0.
      const uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
      table[c] = (r << layout.redShift) | (g << layout.greenShift) | (b << layout.blueShift);
    }
    built = layout;
  }
  return table.data();
}

}  // namespace

namespace {

// One window row of source row `row`, the side borders painted black.
void ScaleRow(const uint16_t* in, int sourceW, const Letterbox& box, const uint32_t* widen, uint32_t* out, int destW,
              int visibleW) {
  std::memset(out, 0, static_cast<size_t>(box.x) * 4);
  uint32_t* px = out + box.x;
  // Rounded up so that a column cut by the window edge is still drawn: 5 visible pixels at zoom 2
  // take 3 columns, the last one pixel wide.
  const int columns = std::min(sourceW, (visibleW + box.zoom - 1) / box.zoom);
  int written = 0;
  for (int sx = 0; sx < columns; ++sx) {
    const uint32_t colour = widen[in[sx]];
    const int n = std::min(box.zoom, visibleW - written);
    for (int k = 0; k < n; ++k) px[written + k] = colour;
    written += n;
  }
  std::memset(out + box.x + written, 0, static_cast<size_t>(destW - box.x - written) * 4);
}

}  // namespace

void ScaleRowsToRgb32(const uint16_t* source, int sourceW, int sourceH, int sourcePitch, const Letterbox& box,
                      const Rgb32Layout& layout, uint8_t* dest, int destW, int destH, int destPitch, int firstRow,
                      int endRow, int* destFirst, int* destEnd) {
  const uint32_t* widen = WideningTable(layout);
  const int visibleW = std::max(0, std::min(box.width, destW - box.x));
  const int visibleH = std::max(0, std::min(box.height, destH - box.y));
  firstRow = std::clamp(firstRow, 0, sourceH);
  // Clamped from firstRow up, so a reversed range becomes an empty band.
  endRow = std::clamp(endRow, firstRow, sourceH);
  // Source rows 10 to 12 at zoom 2 with box.y 5 cover window rows 25 to 28; bottom, 29, is
  // exclusive.
  const int top = box.y + std::min(visibleH, firstRow * box.zoom);
  const int bottom = box.y + std::min(visibleH, endRow * box.zoom);
  for (int y = top; y < bottom; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(dest + static_cast<ptrdiff_t>(y) * destPitch);
    const int row = y - box.y;
    // A row repeated by the zoom is copied from the one above it.
    if (row % box.zoom != 0 && y > top) {
      // The row above was finished in this same call, borders included, so the whole width can be
      // copied.
      std::memcpy(out, dest + static_cast<ptrdiff_t>(y - 1) * destPitch, static_cast<size_t>(destW) * 4);
      continue;
    }
    // sourcePitch counts 16-bit pixels, whereas destPitch counts bytes.
    ScaleRow(source + static_cast<ptrdiff_t>(row / box.zoom) * sourcePitch, sourceW, box, widen, out, destW, visibleW);
  }
  *destFirst = top;
  *destEnd = bottom;
}

void ScaleToRgb32(const uint16_t* source, int sourceW, int sourceH, int sourcePitch, const Letterbox& box,
                  const Rgb32Layout& layout, uint8_t* dest, int destW, int destH, int destPitch) {
  int top = 0, bottom = 0;
  ScaleRowsToRgb32(source, sourceW, sourceH, sourcePitch, box, layout, dest, destW, destH, destPitch, 0, sourceH, &top,
                   &bottom);
  for (int y = 0; y < destH; ++y) {
    if (y >= top && y < bottom) continue;
    std::memset(dest + static_cast<ptrdiff_t>(y) * destPitch, 0, static_cast<size_t>(destW) * 4);
  }
}

}  // namespace plat
