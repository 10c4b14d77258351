// Presenting the back buffer, or one rectangle of it, in the window: 1:1 or scaled.
#include <algorithm>
#include <vector>

#include "core/kl_records.h"
#include "gfx/screen.h"

namespace {

// The rectangle of the scale buffer that a logical rectangle covers when scaled.
KLRect ScaledRect(const KLRect& r) {
  // The top-left corner rounds down (for the non-negative positions on the logical screen), and
  // everything is then cut to the presented image, so a caller never copies from beyond it.
  const KLScreen& s = gKLScreen;
  const int32_t x = r.x * s.scale / kKLScaleOne;
  const int32_t y = r.y * s.scale / kKLScaleOne;
  // Right and bottom are inclusive, hence the - 1 here and the + 1 in the returned size. The
  // extent rounds up so that a partly covered pixel counts: at scale 3000 a width of 1 gives (3000
  // + 2047) / 2048 = 2 columns.
  const int32_t right = std::min<int32_t>(s.present.x + s.present.w - 1, x + (r.w * s.scale + 2047) / kKLScaleOne - 1);
  const int32_t bottom = std::min<int32_t>(s.present.y + s.present.h - 1, y + (r.h * s.scale + 2047) / kKLScaleOne - 1);
  const int32_t left = std::max<int32_t>(x, s.present.x);
  const int32_t top = std::max<int32_t>(y, s.present.y);
  return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(std::max(0, right - left + 1)),
          static_cast<int16_t>(std::max(0, bottom - top + 1))};
}

}  // namespace

void KLSetPaintDC(plat::DrawContext* dc) { gKLScreen.paintDC = dc; }

plat::DrawContext* KLGetWindowDC() {
  // A paint context set through KLSetPaintDC takes precedence until it is set back to null;
  // without one, the result is null when there is no main window.
  if (gKLScreen.paintDC) return gKLScreen.paintDC;
  const KLWindow window = gKLContext.mainWindow;
  return window ? plat::GetWindowContext(window) : nullptr;
}

KLRect KLPresentedRect(const KLRect& rect) {
  const KLScreen& s = gKLScreen;
  // The origin is zero or negative, so subtracting it moves the image inwards: with originX -32,
  // logical x 10 lands at window x 42. This branch does not clip.
  if (!s.scaling)
    return {static_cast<int16_t>(rect.x - s.originX), static_cast<int16_t>(rect.y - s.originY), rect.w, rect.h};
  const KLRect r = ScaledRect(rect);
  return {static_cast<int16_t>(r.x - s.originX), static_cast<int16_t>(r.y - s.originY), r.w, r.h};
}

void KLScaleRect(int16_t x, int16_t y, int16_t width, int16_t height) {
  const plat::PixelStore* source = KLGetBackBuffer()->image;
  plat::PixelStore* target = gKLScreen.scaleBuffer.image;
  const int32_t scale = gKLScreen.scale;
  // The scale is a divisor below, so zero must be refused here.
  if (!source || !target || scale <= 0) return;
  const int x0 = std::max<int>(0, x), y0 = std::max<int>(0, y);
  const int x1 = std::min(target->width(), x + width), y1 = std::min(target->height(), y + height);
  if (x0 >= x1 || y0 >= y1) return;
  // Source columns are the same for every row.
  static thread_local std::vector<int> columns;
  columns.resize(static_cast<size_t>(x1 - x0));
  // Each target column is mapped back to the source column it shows: at scale 4096 (twice the
  // size), X 5 reads column 5 * 2048 / 4096 = 2.
  for (int X = x0; X < x1; ++X)
    columns[static_cast<size_t>(X - x0)] = static_cast<int>(int64_t{X} * kKLScaleOne / scale);
  const int sourceWidth = source->width();
  for (int Y = y0; Y < y1; ++Y) {
    const int sy = static_cast<int>(int64_t{Y} * kKLScaleOne / scale);
    if (sy >= source->height()) continue;
    const uint16_t* in = source->row(sy);
    uint16_t* out = target->row(Y);
    for (int X = x0; X < x1; ++X) {
      const int sx = columns[static_cast<size_t>(X - x0)];
      // The scale buffer's width is rounded up to a multiple of 4, so its last columns can map
      // past the source; they keep their old contents.
      if (sx < sourceWidth) out[X] = in[sx];
    }
  }
}

void KLUpdateScreen(const KLRect* rect) {
  KLDrawToScreen();
  const KLScreen& s = gKLScreen;
  const plat::PixelStore* back = KLGetBackBuffer()->image;
  plat::DrawContext* dc = KLGetWindowDC();
  if (!back || !dc) return;
  if (!s.scaling || !s.scaleBuffer.image) {
    if (!rect) {
      plat::CopyToContext(dc, -s.originX, -s.originY, *back, 0, 0, s.gameWidth, s.gameHeight);
    } else {
      plat::CopyToContext(dc, rect->x - s.originX, rect->y - s.originY, *back, rect->x, rect->y, rect->w, rect->h);
    }
    return;
  }
  const KLRect r = rect ? ScaledRect(*rect) : s.present;
  if (r.w <= 0 || r.h <= 0) return;
  // The copy reads the scale buffer, so the rectangle has to be rescaled from the back buffer
  // first.
  KLScaleRect(r.x, r.y, r.w, r.h);
  plat::CopyToContext(dc, r.x - s.originX, r.y - s.originY, *s.scaleBuffer.image, r.x, r.y, r.w, r.h);
}
