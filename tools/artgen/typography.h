// The two typefaces of the art and how words are set in them: hinted outlines, filled with a
// gradient, ringed with an outline, centred in a box.
#pragma once

#include <cairo.h>

#include <string>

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
  // Whether the face has a glyph for every character of the UTF-8 text.
  bool Covers(const std::string& text) const;

 private:
  cairo_font_face_t* face_;
  void* ftFace_;  // the FreeType face, which Cairo owns
};

struct Typefaces {
  const Typeface& display;  // heavy face for the logo, banners and buttons
  const Typeface& small;    // face with hints for small sizes: HUD labels, combo words, counts
  // A heavy face for the letters the display face lacks (Cyrillic): a word the display face
  // cannot set is set in it whole.
  const Typeface& displayFallback;
  // The heavy face that has every letter of the word; throws Failure naming it when none has.
  const Typeface& DisplayFor(const std::string& word) const;
};

// Sets the face at `size` pixels on the context, fully hinted and smoothed in grey.
void UseFace(cairo_t* cr, const Typeface& face, double size);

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
// Where a word was set: its pen position on the baseline and the face's size and narrowing,
// for drawing more at a place inside it.
struct SetWord {
  double penX, penY, size, narrow;
  // How much wider than its box the word was at the smallest size a word may have (85% of the
  // style's), narrowed as far as words are: 0 when it fitted there.
  double tooWide = 0;
};
SetWord DrawWord(cairo_t* cr, const Typeface& face, const WordStyle& style, const std::string& text, double boxX,
                 double boxY, double boxW, double boxH);

}  // namespace artgen
