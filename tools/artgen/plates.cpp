// Plane 2001, the TOP SCORES plate, and plane 2006, the six bomb-counter icons.
#include <cmath>
#include <string>

#include "tools/artgen/planes.h"
#include "tools/artgen/shapes.h"

namespace artgen {

Picture DrawScorePlate(const ArtKit& kit) {
  // The high-score screen shows 99 of the 100 columns, on black.
  Canvas c(100, 34);
  cairo_t* cr = c.cr();
  cairo_rectangle(cr, 0, 0, 100, 34);
  SetColour(cr, Rgb{0, 0, 0});
  cairo_fill(cr);
  const Rgb rim = kit.art.colour("plate.rim");
  RoundedRect(cr, 1, 2, 97, 30, 7);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, 2, 0, 32);
  const Rgb shine = kit.art.colour("plate.rim.light");
  cairo_pattern_add_color_stop_rgb(gold, 0, shine.r, shine.g, shine.b);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, rim.r, rim.g, rim.b);
  cairo_pattern_add_color_stop_rgb(gold, 1, rim.r * 0.55, rim.g * 0.45, rim.b * 0.3);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  RoundedRect(cr, 3, 4, 93, 26, 5);
  const Rgb face = kit.art.colour("plate.face");
  cairo_pattern_t* inner = cairo_pattern_create_linear(0, 4, 0, 30);
  cairo_pattern_add_color_stop_rgb(inner, 0, face.r * 1.5, face.g * 1.5, face.b * 1.5);
  cairo_pattern_add_color_stop_rgb(inner, 1, face.r * 0.6, face.g * 0.6, face.b * 0.6);
  cairo_set_source(cr, inner);
  cairo_fill(cr);
  cairo_pattern_destroy(inner);
  // Two small stars flank the words.
  for (const double sx : {11.0, 88.0}) {
    for (int k = 0; k < 10; ++k) {
      const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 1.6 : 4.0;
      const double x = sx + std::cos(a) * r, y = 17 + std::sin(a) * r;
      k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    SetColour(cr, rim);
    cairo_fill(cr);
  }
  WordStyle word{15, kit.art.colour("gold.top"), kit.art.colour("gold.bottom"), kit.art.colour("ink"), 1.2, {1, 1, 1},
                 0.2};
  const std::string& text = kit.words(2001, "TOP SCORES");
  kit.words.CheckFits(DrawWord(cr, kit.type.DisplayFor(text), word, text, 17, 6, 65, 22), text);
  return c.flatten(Rgb{0, 0, 0}, 0.0);
}

Picture DrawBombIcons(const ArtKit& kit) {
  Canvas c(102, 55);
  cairo_t* cr = c.cr();
  // The unused rows below the icons are background like the rest.
  cairo_rectangle(cr, 0, 0, 102, 55);
  SetColour(cr, kit.art.colour("backdrop.top"));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    const int column = i % 3, row = i / 3;  // three icons a row
    const double x = 34 * column, y = 24 * row;
    // What the background shows under the icon, so that it sits in the place seamlessly.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, 34, 24);
    cairo_clip(cr);
    PlayfieldBackdrop(c, kit.art, int(x), int(y), 34, 24, 6, 2);
    BombPlace(cr, kit.art, x, y);
    // The bomb: a black ball with a fuse and its spark.
    const double bx = x + 10, by = y + 13.5;
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, kit.art.colour("fuse"));
    cairo_move_to(cr, bx + 3, by - 6);
    cairo_curve_to(cr, bx + 5, by - 10, bx + 8, by - 9, bx + 8.5, by - 8);
    cairo_stroke(cr);
    cairo_arc(cr, bx, by, 7, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("ink"));
    cairo_fill(cr);
    Sphere(cr, bx, by, 6.2, kit.art.colour("bomb"));
    cairo_arc(cr, bx + 8.5, by - 8.3, 2.2, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("fire.top"));
    cairo_fill(cr);
    cairo_arc(cr, bx + 8.5, by - 8.3, 1, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("white"));
    cairo_fill(cr);
    WordStyle count{
        13, kit.art.colour("gold.top"), kit.art.colour("gold.bottom"), kit.art.colour("ink"), 1.0, {1, 1, 1}, 0};
    DrawWord(cr, kit.type.display, count, std::to_string(5 * (i + 1)), x + 18, y + 3, 14, 19);
    cairo_restore(cr);
  }
  return c.flatten(kit.art.colour("backdrop.top"), 0.0);
}

}  // namespace artgen
