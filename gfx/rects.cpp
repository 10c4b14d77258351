// Small rectangle helpers.
#include "gfx/rects.h"

#include <algorithm>

// The right and bottom edges are outside: x 0 with width 10 holds 9 but not 10, and an empty
// rectangle holds no point.
int KLPointInRect(int16_t x, int16_t y, const KLRect& rect) {
  return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h ? 1 : 0;
}

void KLSetRect(KLRect* rect, int16_t x, int16_t y, int16_t width, int16_t height) {
  if (rect) *rect = {x, y, width, height};
}

int16_t KLIntersectRect(const KLRect& a, const KLRect& b, KLRect* out) {
  const int left = std::max<int>(a.x, b.x);
  const int top = std::max<int>(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  int width = std::max(0, right - left);
  int height = std::max(0, bottom - top);
  // Rectangles that only touch do not overlap at all.
  if (width == 0 || height == 0) width = height = 0;
  const KLRect r = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(width),
                    static_cast<int16_t>(height)};
  // The result is complete before it is stored, so `out` may be one of the inputs. The returned
  // height is non-zero exactly when the rectangles overlap.
  if (out) *out = r;
  return r.h;
}

void KLCopyRect(const KLRect& source, KLRect* destination) {
  if (destination) *destination = source;
}
