// A Cairo drawing surface and the flattening of what is drawn on it into 5-6-5 plane pixels.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

struct Rgb {
  double r, g, b;  // 0..1
};

// An 8-bit colour that survives the 5-6-5 conversion unchanged.
struct Pixel {
  uint8_t r, g, b;
};

// The colour nearest to `c` that a 5-6-5 pixel can hold, widened back to 8 bits.
Pixel Quantise565(Rgb c);

// A finished plane: its pixels and, per pixel, whether it is opaque.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  std::vector<uint8_t> opaque;  // 1 opaque, 0 transparent

  Picture() = default;
  Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h), opaque(size_t(w) * h) {}
  Pixel& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Pixel& at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool isOpaque(int x, int y) const { return opaque[size_t(y) * width + x] != 0; }
};

// An ARGB surface with a Cairo context drawing on it; starts fully transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Sets one pixel exactly (for the pixel-grid parts); alpha 0 clears it.
  void setPixel(int x, int y, Rgb c, double alpha = 1.0);
  double alphaAt(int x, int y) const;

  // Turns the drawing into plane pixels. A pixel whose coverage reaches `threshold` is
  // opaque, its soft edge blended over `matte` (the colour it will mostly be seen on), so
  // that the hard mask keeps the edge smooth; every other pixel becomes transparent.
  Picture flatten(Rgb matte, double threshold = 0.5) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Copies `part` into `into` at (x, y), opaque and transparent pixels alike.
void Place(Picture& into, const Picture& part, int x, int y);

}  // namespace artgen
