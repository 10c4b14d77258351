// Plane 2003, the title picture: the logo, a molecule of four atoms and the three game-type
// buttons at the heights where the emblem (also drawn here, for plane 2000) points at them.
#include <cmath>
#include <string>
#include <tuple>

#include "tools/artgen/plane_layout.h"
#include "tools/artgen/planes.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

void Backdrop(cairo_t* cr, const ArtKit& kit) {
  const Rgb top = kit.art.colour("title.top"), bottom = kit.art.colour("title.bottom");
  cairo_pattern_t* sky = cairo_pattern_create_radial(88, 40, 10, 88, 60, 150);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, 0, 0, 176, 180);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // A faint honeycomb, the bonds of a great molecule behind everything.
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, kit.art.colour("white"), 0.06);
  const double r = 9;
  for (int row = -1; row < 14; ++row) {
    for (int col = -1; col < 12; ++col) {
      const double cx = col * r * std::sqrt(3.0) + (row % 2 ? r * std::sqrt(3.0) / 2 : 0);
      const double cy = row * r * 1.5;
      for (int k = 0; k < 6; ++k) {
        const double a = M_PI / 6 + k * M_PI / 3;
        const double x = std::round(cx + r * std::cos(a)) + 0.5, y = std::round(cy + r * std::sin(a)) + 0.5;
        k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
    }
  }
  cairo_stroke(cr);
}

void Logo(cairo_t* cr, const ArtKit& kit) {
  // A soft glow behind the word.
  cairo_pattern_t* glow = cairo_pattern_create_radial(88, 44, 4, 88, 44, 80);
  const Rgb g = kit.art.colour("logo.bottom");
  cairo_pattern_add_color_stop_rgba(glow, 0, g.r, g.g, g.b, 0.35);
  cairo_pattern_add_color_stop_rgba(glow, 1, g.r, g.g, g.b, 0);
  cairo_save(cr);
  cairo_scale(cr, 1, 0.45);
  cairo_arc(cr, 88, 44 / 0.45, 80, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Drop shadow, then the word.
  WordStyle shadow{44, kit.art.colour("shadow"), kit.art.colour("shadow"), kit.art.colour("shadow"), 3, {1, 1, 1}, 0};
  cairo_save(cr);
  cairo_push_group(cr);
  DrawWord(cr, kit.type.display, shadow, "Velbrin", 10, 20, 160, 52);
  cairo_pop_group_to_source(cr);
  cairo_translate(cr, 2, 3);
  cairo_paint_with_alpha(cr, 0.6);
  cairo_restore(cr);
  WordStyle word{44, kit.art.colour("logo.top"), kit.art.colour("logo.bottom"), kit.art.colour("logo.outline"), 2.5,
                 {1, 1, 1}, 0.3};
  DrawWord(cr, kit.type.display, word, "Velbrin", 8, 18, 160, 52);
}

void Molecule(cairo_t* cr, const ArtKit& kit) {
  // Four atoms of one colour in a square: the thing the game is about.
  const double cx = 140, cy = 128, d = 12.5, r = 11.5;
  cairo_set_line_width(cr, 3);
  SetColour(cr, kit.art.colour("white"), 0.25);
  RoundedRect(cr, cx - d, cy - d, 2 * d, 2 * d, 2);
  cairo_stroke(cr);
  const Rgb c = kit.art.colour("atom.green");
  for (const double dy : {-d, d})
    for (const double dx : {-d, d}) {
      cairo_arc(cr, cx + dx, cy + dy, r + 1.2, 0, 2 * M_PI);
      SetColour(cr, Mix(c, Rgb{0, 0, 0}, 0.75));
      cairo_fill(cr);
      Sphere(cr, cx + dx, cy + dy, r, c);
    }
  // Two loose atoms waiting to join.
  for (const auto& [x, y, name, rad] : {std::tuple{118.0, 88.0, "atom.red", 7.0}, std::tuple{163.0, 92.0, "atom.blue", 6.0},
                                        std::tuple{116.0, 164.0, "atom.yellow", 5.0}}) {
    const Rgb a = kit.art.colour(name);
    cairo_arc(cr, x, y, rad + 1, 0, 2 * M_PI);
    SetColour(cr, Mix(a, Rgb{0, 0, 0}, 0.75));
    cairo_fill(cr);
    Sphere(cr, x, y, rad, a);
  }
}

void Button(cairo_t* cr, const ArtKit& kit, const Region& r) {
  const double x = r.x, y = r.y + 1, w = r.width, h = r.height - 2;
  // Shadow, rim, face, gloss.
  RoundedRect(cr, x + 1, y + 1, w, h, 5);
  SetColour(cr, kit.art.colour("shadow"), 0.6);
  cairo_fill(cr);
  RoundedRect(cr, x, y, w, h, 5);
  SetColour(cr, kit.art.colour("button.rim"));
  cairo_fill(cr);
  const Rgb top = kit.art.colour("button.top"), bottom = kit.art.colour("button.bottom");
  cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 4);
  cairo_set_source(cr, face);
  cairo_fill(cr);
  cairo_pattern_destroy(face);
  RoundedRect(cr, x + 2, y + 2, w - 4, (h - 4) / 2, 3);
  SetColour(cr, kit.art.colour("white"), 0.18);
  cairo_fill(cr);
  WordStyle word{10.5, kit.art.colour("button.text"), Mix(kit.art.colour("button.text"), top, 0.25),
                 kit.art.colour("shadow"), 1.0, {1, 1, 1}, 0};
  DrawWord(cr, kit.type.display, word, r.name, x + 3, y + 1, w - 6, h - 2);
}

}  // namespace

void DrawEmblemFrame(Canvas& canvas, const ArtKit& kit, int frame) {
  // A nucleus with an electron going round it, one sixth of the orbit a frame.
  cairo_t* cr = canvas.cr();
  const double cx = 11, cy = 9;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 9.2, 3.6);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, kit.art.colour("ice.bottom"));
  cairo_stroke(cr);
  const double a = frame * M_PI / 3;
  const double ex = 9.2 * std::cos(a), ey = 3.6 * std::sin(a);
  const double rx = ex * std::cos(-0.35) - ey * std::sin(-0.35), ry = ex * std::sin(-0.35) + ey * std::cos(-0.35);
  const bool behind = std::sin(a) < 0;
  auto electron = [&] {
    cairo_arc(cr, cx + rx, cy + ry, 2.4, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("shadow"));
    cairo_fill(cr);
    Sphere(cr, cx + rx, cy + ry, 1.8, kit.art.colour("ice.top"));
  };
  if (behind) electron();
  cairo_arc(cr, cx, cy, 5.6, 0, 2 * M_PI);
  SetColour(cr, kit.art.colour("shadow"));
  cairo_fill(cr);
  Sphere(cr, cx, cy, 4.8, kit.art.colour("logo.bottom"));
  if (!behind) electron();
}

Picture DrawTitle(const ArtKit& kit) {
  Canvas c(176, 180);
  cairo_t* cr = c.cr();
  Backdrop(cr, kit);
  Logo(cr, kit);
  Molecule(cr, kit);
  for (const Region& r : kTitleRegions)
    if (std::string(r.name) != "emblem") Button(cr, kit, r);
  return c.flatten(kit.art.colour("title.bottom"), 0.0);
}

}  // namespace artgen
