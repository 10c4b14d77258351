// The two typefaces of the art and the ways words are set in them: large words as outlined,
// smoothed shapes, small words hinted on the pixel grid.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

class Typeface {
 public:
  // Opens a font file; throws Failure naming the file (and its Debian package) when it cannot.
  Typeface(const std::string& path, const std::string& package);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  cairo_font_face_t* face() const { return face_; }

 private:
  void* ftFace_;
  cairo_font_face_t* face_;
};

struct Typefaces {
  const Typeface& display;  // heavy face for the logo, banners and buttons
  const Typeface& small;    // face with hints for small sizes: HUD labels, combo words, counts
};

// Sets the face at `size` pixels on the context with full hinting; `smooth` chooses grey
// anti-aliasing over single-bit pixels.
void UseFace(cairo_t* cr, const Typeface& face, double size, bool smooth);

// Ink box of a text in the face currently set.
struct Ink {
  double x, y, width, height;  // relative to the pen position on the baseline
};
Ink MeasureInk(cairo_t* cr, const std::string& text);

// A large word: filled with a vertical gradient from `top` to `bottom`, ringed by an outline
// of `outlineWidth` pixels, centred in the box (whole pixels) and shrunk until it fits it.
struct WordStyle {
  double size;
  Rgb top, bottom;
  Rgb outline;
  double outlineWidth;
  Rgb shine{1, 1, 1};
  double shineAlpha = 0;  // a light band over the upper half of the letters
};
void DrawWord(cairo_t* cr, const Typeface& face, const WordStyle& style, const std::string& text,
              double boxX, double boxY, double boxW, double boxH);

// A small word set on the pixel grid: the hinted single-bit glyphs, coloured row by row from
// `top` to `bottom`, with a one-pixel outline around them when `outlined`; centred in the box.
struct PixelWordStyle {
  double size;
  Rgb top, bottom;
  bool outlined;
  Rgb outline{0, 0, 0};
  int spacing = 0;  // extra pixels between letters
};
void DrawPixelWord(Canvas& canvas, const Typeface& face, const PixelWordStyle& style, const std::string& text,
                   int boxX, int boxY, int boxW, int boxH);

}  // namespace artgen
