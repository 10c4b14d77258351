// Plane 2004, the playing-screen background: the board of 9 x 8 squares in two tones with its
// frame, the gauge housings, the combo-bar housing, the bomb-counter place, the score and
// level boxes with their words, the portrait and the box of the combo words.
#include <cmath>

#include "tools/artgen/plane_layout.h"
#include "tools/artgen/planes.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

void Board(Canvas& c, const ArtKit& kit) {
  const Rgb light = kit.art.colour("board.light"), dark = kit.art.colour("board.dark");
  for (int r = 0; r < 8; ++r)
    for (int col = 0; col < 9; ++col) {
      const Rgb tone = (r + col) % 2 ? dark : light;
      const int x0 = 16 * (col + 1), y0 = 16 * r + 29;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          // A soft bevel: the top-left edge of each square a shade lighter.
          Rgb p = tone;
          if (x == 0 || y == 0) p = Mix(tone, Rgb{1, 1, 1}, 0.06);
          if (x == 15 || y == 15) p = Mix(tone, Rgb{0, 0, 0}, 0.12);
          c.setPixel(x0 + x, y0 + y, p);
        }
    }
  // The frame: one pixel round the board, lit below and right, dark above and left.
  const Rgb lit = kit.art.colour("board.frame.light"), deep = kit.art.colour("board.frame.dark");
  for (int x = 15; x <= 160; ++x) c.setPixel(x, 28, deep), c.setPixel(x, 157, lit);
  for (int y = 28; y <= 157; ++y) c.setPixel(15, y, deep), c.setPixel(160, y, lit);
}

void Gauges(Canvas& c, const ArtKit& kit) {
  cairo_t* cr = c.cr();
  for (const int x : {5, 161}) {
    SunkenPanel(cr, kit.art, x - 2, 28, 12, 132, 3);
    UprightTube(c, kit.art, x, 30, 8, 128, false, {}, 0);
  }
  SunkenPanel(cr, kit.art, 12, 157, 150, 12, 3);
  LyingTube(c, kit.art, 14, 158, 146, 9, false, {}, {}, 0);
  // Redraw the board's bottom frame row, which the combo housing's rim covers.
  const Rgb lit = kit.art.colour("board.frame.light");
  for (int x = 15; x <= 160; ++x) c.setPixel(x, 157, lit);
}

void Label(Canvas& c, const ArtKit& kit, const char* word, int x, int y, int w, int h) {
  Canvas label(w, h);
  WordStyle style{9, kit.art.colour("label"), Mix(kit.art.colour("label"), Rgb{0, 0, 0}, 0.25), {}, 0};
  const std::string& text = kit.words(2004, word);
  kit.words.CheckFits(DrawWord(label.cr(), kit.type.small, style, text, 0, 0, w, h), text);
  cairo_set_source_surface(c.cr(), label.surface(), x, y);
  cairo_paint(c.cr());
}

void Hud(Canvas& c, const ArtKit& kit) {
  cairo_t* cr = c.cr();
  BombPlace(cr, kit.art, 6, 2);
  // A faint bomb marks the place while fewer than five are held.
  cairo_arc(cr, 16, 15.5, 6.5, 0, 2 * M_PI);
  cairo_move_to(cr, 19, 9.5);
  cairo_curve_to(cr, 21, 5.5, 24, 6.5, 24.5, 7.5);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, kit.art.colour("panel.rim.light"), 0.45);
  cairo_stroke(cr);
  // Score (digits at 47..77, 15..23) and level (digits at 78..104).
  SunkenPanel(cr, kit.art, 44, 2, 36, 25, 4);
  SunkenPanel(cr, kit.art, 80, 2, 26, 25, 4);
  Label(c, kit, "Score", 45, 4, 34, 9);
  Label(c, kit, "Level", 81, 4, 24, 9);
  // The combo words' box.
  SunkenPanel(cr, kit.art, 139, 4, 33, 23, 4);
}

void Portrait(Canvas& c, const ArtKit& kit) {
  // Professor Viviza, whose lab this is: wild white hair, round spectacles, a grin.
  cairo_t* cr = c.cr();
  const double x = 108, y = 2, w = 30, h = 25;
  RoundedRect(cr, x, y, w, h, 4);
  SetColour(cr, kit.art.colour("plate.rim"));
  cairo_fill(cr);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 3);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, y, 0, y + h);
  const Rgb t = kit.art.colour("button.top"), b = kit.art.colour("button.bottom");
  cairo_pattern_add_color_stop_rgb(bg, 0, t.r, t.g, t.b);
  cairo_pattern_add_color_stop_rgb(bg, 1, b.r, b.g, b.b);
  cairo_set_source(cr, bg);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(bg);
  cairo_save(cr);
  cairo_clip(cr);
  const double cx = x + w / 2, cy = y + 13;
  // Coat and collar.
  cairo_move_to(cr, cx - 13, y + h);
  cairo_curve_to(cr, cx - 11, cy + 6, cx + 11, cy + 6, cx + 13, y + h);
  cairo_close_path(cr);
  SetColour(cr, kit.art.colour("coat"));
  cairo_fill(cr);
  cairo_move_to(cr, cx - 2.5, cy + 7.5);
  cairo_line_to(cr, cx, y + h);
  cairo_line_to(cr, cx + 2.5, cy + 7.5);
  cairo_close_path(cr);
  SetColour(cr, kit.art.colour("atom.red"));
  cairo_fill(cr);
  // Hair: puffs round the head.
  for (int k = 0; k < 9; ++k) {
    const double a = M_PI * (0.95 + k * 1.1 / 8);
    cairo_arc(cr, cx + std::cos(a) * 7.5, cy - 1 + std::sin(a) * 6.5, 3.2, 0, 2 * M_PI);
  }
  cairo_arc(cr, cx - 8.5, cy + 2, 3, 0, 2 * M_PI);
  cairo_arc(cr, cx + 8.5, cy + 2, 3, 0, 2 * M_PI);
  SetColour(cr, kit.art.colour("hair"));
  cairo_fill(cr);
  // Face.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 1);
  cairo_scale(cr, 6, 6.8);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* skin = cairo_pattern_create_radial(cx - 2, cy - 2, 1, cx, cy + 1, 7.5);
  const Rgb s = kit.art.colour("skin"), sd = kit.art.colour("skin.shade");
  cairo_pattern_add_color_stop_rgb(skin, 0, s.r, s.g, s.b);
  cairo_pattern_add_color_stop_rgb(skin, 1, sd.r, sd.g, sd.b);
  cairo_set_source(cr, skin);
  cairo_fill(cr);
  cairo_pattern_destroy(skin);
  // Spectacles.
  cairo_set_line_width(cr, 1.0);
  for (const double dx : {-2.8, 2.8}) {
    cairo_arc(cr, cx + dx, cy, 2.2, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("lens"), 0.8);
    cairo_fill_preserve(cr);
    SetColour(cr, kit.art.colour("ink"));
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, cx - 2.8, cy - 0.3, 0.4, 0.4);
  SetColour(cr, kit.art.colour("ink"));
  cairo_fill(cr);
  for (const double dx : {-2.8, 2.8}) {
    cairo_rectangle(cr, std::round(cx + dx) - 1, std::round(cy) - 1, 1, 1);
    cairo_fill(cr);
  }
  // Eyebrows of the same wild hair, and a grin.
  SetColour(cr, kit.art.colour("hair"));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx - 5, cy - 3.5);
  cairo_line_to(cr, cx - 1.5, cy - 3);
  cairo_move_to(cr, cx + 5, cy - 3.5);
  cairo_line_to(cr, cx + 1.5, cy - 3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy + 3.2, 2.6, 0.15 * M_PI, 0.85 * M_PI);
  SetColour(cr, kit.art.colour("mouth"));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

Picture DrawPlayfield(const ArtKit& kit) {
  Canvas c(176, 180);
  PlayfieldBackdrop(c, kit.art, 0, 0, 176, 180, 0, 0);
  Gauges(c, kit);
  Board(c, kit);
  Hud(c, kit);
  Portrait(c, kit);
  return c.flatten(kit.art.colour("backdrop.top"), 0.0);
}

}  // namespace artgen
