// Cairo surfaces flattened into plane pixels with a hard mask.
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Repeats the top bits in the freed low ones, so that the full range is reached: 5-bit 31 becomes
// 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
uint8_t Widen(int value, int bits) {
  const int v = value << (8 - bits);
  return static_cast<uint8_t>(v | (v >> bits));
}

// `levels` is the highest step, not the number of steps: 0.5 with 31 gives 15.5, rounded to 16.
int Narrow(double c, int levels) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * levels)); }

}  // namespace

Pixel Quantise565(Rgb c) { return {Widen(Narrow(c.r, 31), 5), Widen(Narrow(c.g, 63), 6), Widen(Narrow(c.b, 31), 5)}; }

// The context is made from surface_, so surface_ must stay declared before cr_ in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Replaces the pixel without blending; positions outside the surface are ignored, so a shape may
// overhang.
void Canvas::setPixel(int x, int y, Rgb c, double alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Cairo must finish pending drawing before its memory is touched, and be told of the change
  // afterwards.
  cairo_surface_flush(surface_);
  uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  auto* p = reinterpret_cast<uint32_t*>(data + y * stride) + x;
  // ARGB32 holds colours premultiplied by alpha: a channel of 1.0 at alpha 0.5 is stored as 128.
  const auto ch = [alpha](double v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * alpha * 255));
  };
  const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  *p = (a << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
  cairo_surface_mark_dirty(surface_);
}

// Unlike setPixel this does no range check, so x and y must lie on the surface.
double Canvas::alphaAt(int x, int y) const {
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  return (reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) / 255.0;
}

Picture Canvas::flatten(Rgb matte, double threshold) const {
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  Picture out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      const uint32_t v = row[x];
      const double a = (v >> 24) / 255.0;
      // The tiny margin keeps a coverage equal to the threshold from being lost to rounding. With
      // 0.25, alpha 64 stays and 63 is dropped; an alpha of 0 is dropped even at threshold 0.
      if (a + 1e-9 < threshold || a == 0.0) {
        out.at(x, y) = {0, 0, 0};
        continue;
      }
      // Premultiplied colour over the matte.
      const Rgb c{((v >> 16) & 255) / 255.0 + matte.r * (1 - a), ((v >> 8) & 255) / 255.0 + matte.g * (1 - a),
                  (v & 255) / 255.0 + matte.b * (1 - a)};
      out.at(x, y) = Quantise565(c);
      out.opaque[size_t(y) * width_ + x] = 1;
    }
  }
  return out;
}

void Place(Picture& into, const Picture& part, int x, int y) {
  for (int py = 0; py < part.height; ++py) {
    for (int px = 0; px < part.width; ++px) {
      const int tx = x + px, ty = y + py;
      // Whatever hangs over the edge of `into` is clipped.
      if (tx < 0 || ty < 0 || tx >= into.width || ty >= into.height) continue;
      into.at(tx, ty) = part.at(px, py);
      into.opaque[size_t(ty) * into.width + tx] = part.opaque[size_t(py) * part.width + px];
    }
  }
}

}  // namespace artgen
