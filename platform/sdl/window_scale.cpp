// The letterbox geometry, the changed part of a picture, and the zoomed 5-6-5 -> 32-bit copy of
// the SDL window's picture.
#include "platform/sdl/window_scale.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace plat {

// Places a 5-6-5 screen in a window at a whole zoom and copies it there as 32-bit pixels.
// FitLetterbox makes the box that the rest works from: WindowToDevice undoes it for a point, and
// the copies place their pixels by it. For a partial update, ChangedRect finds what differs
// between two pictures and ScaleRectToRgb32 rewrites that part; ScaleToRgb32 runs the row copy
// over the whole source and then blackens the rows around it. The copies share one colour table,
// rebuilt without a lock when the pixel layout changes, so they belong on one thread.
Letterbox FitLetterbox(int screenW, int screenH, int windowW, int windowH) {
  Letterbox box{};
  // The tighter axis decides: 240 x 320 in 800 x 700 gives min(3, 2) = 2, a box of 480 x 640 at
  // (160, 30). The inner max keeps an empty screen from dividing by zero.
  box.zoom = std::max(1, std::min(windowW / std::max(1, screenW), windowH / std::max(1, screenH)));
  box.width = screenW * box.zoom;
  box.height = screenH * box.zoom;
  // A picture larger than the window would get a negative margin; at 0 it starts in the corner and
  // loses its right and bottom parts instead.
  box.x = std::max(0, (windowW - box.width) / 2);
  box.y = std::max(0, (windowH - box.height) / 2);
  return box;
}

namespace {
// Plain division rounds towards zero, which would put the border pixel at -1 onto device pixel 0.
// Rounding down gives -1 for -1 / 2 and -2 for -3 / 2. `b` must be positive.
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
  // Shifts of -1 match no usable layout, so the first call fills the table.
  static Rgb32Layout built{-1, -1, -1};
  if (built.redShift != layout.redShift || built.greenShift != layout.greenShift ||
      built.blueShift != layout.blueShift) {
    for (uint32_t c = 0; c < 65536; ++c) {
      const uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
      // The top bits are repeated in the low ones so that full intensity stays full: 31 becomes
      // 248 | 7 = 255, and 63 becomes 252 | 3 = 255.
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
  // Rounded up so that a column cut by the window's edge is still drawn: 100 visible pixels at
  // zoom 3 take 34 columns, the last one pixel wide.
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
  // Clamping the end to the start makes a reversed range empty; nothing is drawn and the two
  // returned rows are equal.
  endRow = std::clamp(endRow, firstRow, sourceH);
  const int top = box.y + std::min(visibleH, firstRow * box.zoom);
  const int bottom = box.y + std::min(visibleH, endRow * box.zoom);
  for (int y = top; y < bottom; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(dest + static_cast<ptrdiff_t>(y) * destPitch);
    const int row = y - box.y;
    // A row repeated by the zoom is copied from the one above it.
    if (row % box.zoom != 0 && y > top) {
      // The whole width is copied, so the black side borders that ScaleRow painted come along.
      std::memcpy(out, dest + static_cast<ptrdiff_t>(y - 1) * destPitch, static_cast<size_t>(destW) * 4);
      continue;
    }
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
  // Only the rows above and below the picture are left to clear; ScaleRow has done the borders
  // beside it.
  for (int y = 0; y < destH; ++y) {
    if (y >= top && y < bottom) continue;
    std::memset(dest + static_cast<ptrdiff_t>(y) * destPitch, 0, static_cast<size_t>(destW) * 4);
  }
}

PixelRect ChangedRect(const uint16_t* now, const uint16_t* before, int width, int height, int pitch) {
  const size_t rowBytes = static_cast<size_t>(width) * 2;
  auto row = [pitch](const uint16_t* picture, int y) { return picture + static_cast<ptrdiff_t>(y) * pitch; };
  int top = 0, bottom = height;
  while (top < bottom && std::memcmp(row(now, top), row(before, top), rowBytes) == 0) ++top;
  // This return also bounds the next loop: past it, row `top` differs, so the scan from the bottom
  // stops there at the latest.
  if (top == bottom) return {0, 0, 0, 0};
  while (std::memcmp(row(now, bottom - 1), row(before, bottom - 1), rowBytes) == 0) --bottom;
  // The columns, from the rows that differ: an animation's few pixels are redrawn, not its rows.
  int left = width, right = 0;
  // Each scan stops at the bounds found so far, so a row can only widen them. Differences at
  // columns 5 and 9 give 5 and 10, and a following row that is equal changes neither.
  for (int y = top; y < bottom; ++y) {
    const uint16_t* a = row(now, y);
    const uint16_t* b = row(before, y);
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    int end = width;
    while (end > right && a[end - 1] == b[end - 1]) --end;
    right = std::max(right, end);
  }
  return {left, top, std::max(0, right - left), bottom - top};
}

PixelRect ScaleRectToRgb32(const uint16_t* source, int sourceW, int sourceH, int sourcePitch, const Letterbox& box,
                           const Rgb32Layout& layout, uint8_t* dest, int destW, int destH, int destPitch,
                           const PixelRect& rect) {
  const uint32_t* widen = WideningTable(layout);
  const int zoom = box.zoom;
  const int visibleW = std::max(0, std::min(box.width, destW - box.x));
  const int visibleH = std::max(0, std::min(box.height, destH - box.y));
  // The far edge is taken from the unclipped origin: x = -3 with width 10 covers columns 0 to 6,
  // not 0 to 9.
  const int x0 = std::clamp(rect.x, 0, sourceW), x1 = std::clamp(rect.x + rect.width, x0, sourceW);
  const int y0 = std::clamp(rect.y, 0, sourceH), y1 = std::clamp(rect.y + rect.height, y0, sourceH);
  // In picture pixels; `left` is where a source column begins, so each run below is whole but
  // perhaps the last, cut by the window's edge.
  const int left = std::min(visibleW, x0 * zoom), right = std::min(visibleW, x1 * zoom);
  const int top = std::min(visibleH, y0 * zoom), bottom = std::min(visibleH, y1 * zoom);
  const size_t runBytes = static_cast<size_t>(right - left) * 4;
  for (int y = top; y < bottom; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(dest + static_cast<ptrdiff_t>(box.y + y) * destPitch) + box.x;
    // A row repeated by the zoom is copied from the one above it.
    if (y % zoom != 0 && y > top) {
      // Only the run between `left` and `right` is copied, so pixels beside it stay. The pitch
      // counts bytes, hence the step back on a byte pointer.
      std::memcpy(out + left, reinterpret_cast<const uint8_t*>(out + left) - destPitch, runBytes);
      continue;
    }
    const uint16_t* in = source + static_cast<ptrdiff_t>(y / zoom) * sourcePitch;
    for (int x = left; x < right;) {
      const uint32_t colour = widen[in[x / zoom]];
      const int n = std::min(zoom, right - x);
      for (int k = 0; k < n; ++k) out[x + k] = colour;
      x += n;
    }
  }
  // Adding the box's corner turns picture pixels into window pixels; a rectangle clipped away
  // entirely comes back with a width or height of 0.
  return {box.x + left, box.y + top, right - left, bottom - top};
}

}  // namespace plat
