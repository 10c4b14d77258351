// Fills of the drawing plane: palette and direct colours, raw values, and the low-level fills.
#include "gfx/fills.h"

#include <algorithm>
#include <cstring>

#include "gfx/palette.h"
#include "gfx/pixels.h"
#include "gfx/planes.h"

namespace {

// The fill of a store through a drawing context, clipped to the store like the platform's.
void FillStore(plat::PixelStore* store, int x, int y, int width, int height, uint16_t colour) {
  // A null store draws nothing, so callers pass the context's store on without a test.
  if (!store) return;
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(store->width(), x + width), y1 = std::min(store->height(), y + height);
  // The max keeps the range from running backwards when the rectangle misses the store: x = -50
  // and width = 20 give x0 = 0 and x1 = -30, so the fill runs from 0 to 0.
  for (int r = y0; r < y1; ++r) std::fill(store->row(r) + x0, store->row(r) + std::max(x0, x1), colour);
}

// The drawing plane's rectangle x1..x2, y1..y2 narrowed to the plane; false when empty.
bool Narrow(const KLPlane* plane, int* x1, int* y1, int* x2, int* y2) {
  // The low-level fills use plane->image without a test of their own, so they must return when
  // this is false.
  if (!plane || !plane->image) return false;
  *x1 = std::max(*x1, 0);
  *y1 = std::max(*y1, 0);
  *x2 = std::min(*x2, static_cast<int>(plane->width));
  *y2 = std::min(*y2, static_cast<int>(plane->height));
  return *x1 < *x2 && *y1 < *y2;
}

// Rows are addressed as 16-bit units; the 8-bit and 2-bit fills need them as bytes, with several
// pixels packed into a unit.
uint8_t* RowBytes(KLPlane* plane, int y) { return reinterpret_cast<uint8_t*>(plane->image->row(y)); }

}  // namespace

void KLFillRectRGB(uint32_t colour, const KLRect& rect) {
  plat::DrawContext* dc = KLGetDrawingDC();
  FillStore(dc->store, rect.x, rect.y, rect.w, rect.h, KLColourTo565(colour));
}

void KLFillRect(uint8_t colourIndex, const KLRect& rect) { KLFillRectRGB(KLPaletteColour(colourIndex), rect); }

// The plane supplies only the size here. The pixels go to the drawing context's store, clipped to
// that store.
void KLFillPlaneRGB(uint32_t colour) {
  const KLPlane* plane = KLGetDrawingPlane();
  if (!plane) return;
  KLFillRectRGB(colour, {0, 0, plane->width, plane->height});
}

void KLFillPlane(uint8_t colourIndex) { KLFillPlaneRGB(KLPaletteColour(colourIndex)); }

void KLFillPlaneValue(uint16_t value, int which) {
  KLPlane* plane = KLGetDrawingPlane();
  if (!plane) return;
  plat::PixelStore* store = which == 0 ? plane->image : which == 1 ? plane->mask : nullptr;
  if (!store) return;
  // The value is spread over a whole 16-bit unit so that each packed pixel gets it. At depth 8,
  // 0x12 becomes 0x1212; at depth 2, 2 * 85 = 0xAA becomes 0xAAAA. Other depths store it
  // unchanged.
  uint16_t unit = value;
  if (gKLGraphics.depth == 8) unit = static_cast<uint16_t>((value & 0xFF) * 0x0101);
  if (gKLGraphics.depth == 2) unit = static_cast<uint16_t>((value & 3) * 85 * 0x0101);
  store->fill(unit);
}

void KLLLFill16BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour, uint16_t flags, int alpha) {
  KLPlane* plane = KLGetDrawingPlane();
  int left = x1, top = y1, right = x2, bottom = y2;
  if (!Narrow(plane, &left, &top, &right, &bottom)) return;
  const bool additive = (flags & 0x4000) != 0;
  // Only an opaque, non-additive fill may skip reading the old pixels; an additive one blends
  // whatever its alpha.
  const bool plain = !additive && alpha >= 256;
  for (int y = top; y < bottom; ++y) {
    uint16_t* row = plane->image->row(y);
    // The width must be even because the last 4-byte store would otherwise write one pixel past
    // right. An odd left or width takes the single-pixel fill below.
    if (plain && left % 2 == 0 && (right - left) % 2 == 0) {
      // Two pixels per 32-bit store.
      const uint32_t pair = colour * 0x00010001u;
      for (int x = left; x < right; x += 2) std::memcpy(row + x, &pair, 4);
    } else if (plain) {
      std::fill(row + left, row + right, colour);
    } else {
      for (int x = left; x < right; ++x) row[x] = KLBlendPixel565(row[x], colour, alpha, additive);
    }
  }
}

void KLLLFill8BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t value, uint16_t, int) {
  KLPlane* plane = KLGetDrawingPlane();
  int left = x1, top = y1, right = x2, bottom = y2;
  if (!Narrow(plane, &left, &top, &right, &bottom)) return;
  // A pixel is one byte here, so a row of pitch() units holds twice that many: a pitch of 100
  // stops the fill at 200 even if the plane is wider.
  right = std::min(right, plane->image->pitch() * 2);
  // The pitch limit can empty a range that Narrow accepted, and a negative width cast to size_t
  // would be huge, hence the second test of left < right.
  for (int y = top; y < bottom && left < right; ++y)
    std::memset(RowBytes(plane, y) + left, value & 0xFF, static_cast<size_t>(right - left));
}

void KLLLFill2BPP(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t value, uint16_t, int) {
  KLPlane* plane = KLGetDrawingPlane();
  int left = x1, top = y1, right = x2, bottom = y2;
  if (!Narrow(plane, &left, &top, &right, &bottom)) return;
  right = std::min(right, plane->image->pitch() * 8);
  for (int y = top; y < bottom; ++y) {
    uint8_t* row = RowBytes(plane, y);
    for (int x = left; x < right; ++x) {
      // The leftmost pixel sits in the top two bits of its byte. For x = 5 the byte is 1 and the
      // shift 4, so the mask clears bits 4 and 5 and leaves the byte's other three pixels as they
      // were.
      const int shift = 6 - 2 * (x % 4);
      row[x / 4] = static_cast<uint8_t>((row[x / 4] & ~(3 << shift)) | ((value & 3) << shift));
    }
  }
}
