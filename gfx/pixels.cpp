// Setting single pixels and drawing straight lines into the drawing plane at any depth.
#include "gfx/pixels.h"

#include <algorithm>
#include <utility>

#include "gfx/planes.h"

namespace {

void SetPixelAt(int depth, int x, int y, uint16_t value) {
  KLPlane* plane = KLGetDrawingPlane();
  if (!plane || !plane->image || x < 0 || y < 0 || x >= plane->width || y >= plane->height) return;
  plat::PixelStore& store = *plane->image;
  auto* row = reinterpret_cast<uint8_t*>(store.row(y));
  switch (depth) {
    case 8:
      // The line routines pass a fixed depth that may differ from the plane's own, so the row's
      // real length is checked as well: a 2-bit plane 64 pixels wide has rows of 8 words, or 16
      // bytes, and x = 20 must not be written as a byte.
      if (x < store.pitch() * 2) row[x] = static_cast<uint8_t>(value);
      break;
    case 2: {
      if (x >= store.pitch() * 8) break;
      // Four pixels a byte, the leftmost in the top bits.
      const int shift = 6 - 2 * (x % 4);
      // For x = 5 the shift is 4: byte 1 keeps its other three pixels and takes the value's low
      // two bits in bits 4 and 5.
      row[x / 4] = static_cast<uint8_t>((row[x / 4] & ~(3 << shift)) | ((value & 3) << shift));
      break;
    }
    default: store.row(y)[x] = value;
  }
}

}  // namespace

void KLSetPixel(int16_t x, int16_t y, uint16_t value) { SetPixelAt(gKLGraphics.depth, x, y, value); }

void KLSetPixels(const KLPixelEntry* list, int count) {
  for (int i = 0; list && i < count; ++i) KLSetPixel(list[i].x, list[i].y, list[i].value);
}

namespace {

// Horizontal when both y match; otherwise vertical at x1, with x2 unread. SetPixelAt clips pixel
// by pixel, so a line partly outside the plane is drawn in part.
void DrawLine(int depth, int x1, int y1, int x2, int y2, uint8_t value) {
  if (y1 == y2) {
    if (x1 > x2) std::swap(x1, x2);
    for (int x = x1; x <= x2; ++x) SetPixelAt(depth, x, y1, value);
  } else {
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) SetPixelAt(depth, x1, y, value);
  }
}

}  // namespace

void KLDrawLine8BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t value) {
  DrawLine(8, x1, y1, x2, y2, value);
}

void KLDrawLine2BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t value) {
  DrawLine(2, x1, y1, x2, y2, value);
}
