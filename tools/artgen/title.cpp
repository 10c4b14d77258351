// Plane 2003, the title picture: the logo, a molecule of four atoms and the three game-type
// buttons at the heights where the emblem (also drawn here, for plane 2000) points at them.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "tools/artgen/plane_layout.h"
#include "tools/artgen/planes.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

// Paints the whole 176 x 180 canvas, so it must run before the other parts. The gradient's outer
// circle of 150 round (88, 60) reaches past the farthest corners, about 149 away.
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
  // Rows and columns start at -1 and run past the far edges so that no gap shows at the border.
  // Row -1 is shifted like the other odd rows, since -1 % 2 is -1 and counts as true.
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
  // All hexagons are stroked as one path: neighbours share edges, and at an opacity of 0.06 a
  // stroke for each would show those edges brighter.
  cairo_stroke(cr);
}

// The logo, its i written dotless: an atom takes the dot's place.
constexpr const char* kLogo = "Velbr\u0131n";

void Logo(cairo_t* cr, const ArtKit& kit) {
  // Drop shadow, then the word.
  WordStyle shadow{44, kit.art.colour("shadow"), kit.art.colour("shadow"), kit.art.colour("shadow"), 3, {1, 1, 1}, 0};
  cairo_save(cr);
  // The shadow's outline and fill overlap, so both go into a group at full strength and the 0.6 is
  // applied once to the result.
  cairo_push_group(cr);
  DrawWord(cr, kit.type.display, shadow, kLogo, 10, 20, 160, 52);
  cairo_pop_group_to_source(cr);
  cairo_translate(cr, 2, 3);
  cairo_paint_with_alpha(cr, 0.6);
  cairo_restore(cr);
  WordStyle word{
      44, kit.art.colour("logo.top"), kit.art.colour("logo.bottom"), kit.art.colour("logo.outline"), 2.5, {1, 1, 1},
      0.3};
  // The pen position, size and narrowing that DrawWord settled on are kept, because the atom below
  // is placed from them.
  const SetWord set = DrawWord(cr, kit.type.display, word, kLogo, 8, 18, 160, 52);
  // The i's dot is an atom: find where the dot of a dotted i would sit over the dotless one.
  UseFace(cr, kit.type.display, set.size);
  // UseFace resets the font matrix to an unsqueezed size, so the narrowing has to be set again
  // after it. Without this the extents would not match the word as drawn.
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, set.size * set.narrow, set.size);
  cairo_set_font_matrix(cr, &m);
  cairo_text_extents_t before, dotted, dotless;
  cairo_text_extents(cr, "Velbr", &before);
  cairo_text_extents(cr, "i", &dotted);
  cairo_text_extents(cr, "\u0131", &dotless);
  // The pen advance over the letters before the i, plus the middle of the dotless i's own ink.
  const double x = set.penX + before.x_advance + dotless.x_bearing + dotless.width / 2;
  // Halfway between the tops of the dotted and the dotless i. Bearings are negative above the
  // baseline: with -32 and -24 the atom's centre lies 28 above it.
  const double y = set.penY + dotted.y_bearing + (dotless.y_bearing - dotted.y_bearing) * 0.5;
  const double r = dotless.width * 0.62;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -0.45);
  cairo_scale(cr, r * 1.9, r * 0.75);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // Restoring before the stroke keeps the line evenly thick; the ellipse stays in the current
  // path, which save and restore do not touch.
  cairo_restore(cr);
  cairo_set_line_width(cr, 3.2);
  SetColour(cr, kit.art.colour("logo.outline"));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, kit.art.colour("ice.top"));
  cairo_stroke(cr);
  // Drawn after the orbit, so the atom hides the part of the ring that crosses it.
  cairo_arc(cr, x, y, r + 1.6, 0, 2 * M_PI);
  SetColour(cr, kit.art.colour("logo.outline"));
  cairo_fill(cr);
  Sphere(cr, x, y, r, kit.art.colour("atom.red"));
}

// A four-pointed twinkle on the pixel grid: a white centre, arms fading outwards.
void Twinkle(cairo_t* cr, int x, int y, int arm, Rgb colour) {
  cairo_rectangle(cr, x, y, 1, 1);
  SetColour(cr, Rgb{1, 1, 1});
  cairo_fill(cr);
  for (int i = 1; i <= arm; ++i) {
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      cairo_rectangle(cr, x + dx * i, y + dy * i, 1, 1);
    // Opacity falls in equal steps and stays above zero at the tip: an arm of 3 gives 0.75, 0.5
    // and 0.25.
    SetColour(cr, Mix(colour, Rgb{1, 1, 1}, 0.3), 1.0 - double(i) / (arm + 1));
    cairo_fill(cr);
  }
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
      // The darker disc reaches 1.2 past the ball and is left showing as its rim. Centres are 25
      // apart, so the balls of 11.5 stay 2 apart while their rims just meet.
      cairo_arc(cr, cx + dx, cy + dy, r + 1.2, 0, 2 * M_PI);
      SetColour(cr, Mix(c, Rgb{0, 0, 0}, 0.75));
      cairo_fill(cr);
      Sphere(cr, cx + dx, cy + dy, r, c);
    }
  // Two loose atoms waiting to join.
  for (const auto& [x, y, name, rad] :
       {std::tuple{118.0, 88.0, "atom.red", 7.0}, std::tuple{163.0, 92.0, "atom.blue", 6.0},
        std::tuple{116.0, 164.0, "atom.yellow", 5.0}}) {
    const Rgb a = kit.art.colour(name);
    cairo_arc(cr, x, y, rad + 1, 0, 2 * M_PI);
    SetColour(cr, Mix(a, Rgb{0, 0, 0}, 0.75));
    cairo_fill(cr);
    Sphere(cr, x, y, rad, a);
  }
}

void Button(cairo_t* cr, const ArtKit& kit, const Region& r) {
  // One row is left free above and below the button, and the shadow takes the lower one: a region
  // at y 100, 20 high, gives a button from 101 to 119 and a shadow down to 120.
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
  // The gloss ends at the button's middle: with h 18 it is 7 high and runs from y + 2 to y + 9.
  RoundedRect(cr, x + 2, y + 2, w - 4, (h - 4) / 2, 3);
  SetColour(cr, kit.art.colour("white"), 0.18);
  cairo_fill(cr);
  WordStyle word{10.5,
                 kit.art.colour("button.text"),
                 Mix(kit.art.colour("button.text"), top, 0.25),
                 kit.art.colour("shadow"),
                 1.0,
                 {1, 1, 1},
                 0};
  // The region's name is also the key of the button's text, so renaming a region changes the
  // lookup. The face is chosen for the text found, and DisplayFor throws if neither face has all
  // its letters.
  const std::string& text = kit.words(2003, r.name);
  kit.words.CheckFits(DrawWord(cr, kit.type.DisplayFor(text), word, text, x + 3, y + 1, w - 6, h - 2), text);
}

}  // namespace

// DrawSpriteSheet calls this for frames 0 to 5, each on its own 22 x 18 canvas with the nucleus at
// the centre. Frame 6 would repeat frame 0, so the loop closes without a jump.
void DrawEmblemFrame(Canvas& canvas, const ArtKit& kit, int frame) {
  // A nucleus with an electron going round it, one sixth of the orbit a frame.
  cairo_t* cr = canvas.cr();
  const double cx = 11, cy = 9;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 7.8, 3.4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.3);
  SetColour(cr, kit.art.colour("ice.bottom"));
  cairo_stroke(cr);
  const double a = frame * M_PI / 3;
  const double ex = 7.8 * std::cos(a), ey = 3.4 * std::sin(a);
  // The electron's centre is turned by hand so that its highlight stays at the upper left. The
  // angle -0.35 and the radii 7.8 and 3.4 must match the ellipse above, or the electron leaves its
  // orbit.
  const double rx = ex * std::cos(-0.35) - ey * std::sin(-0.35), ry = ex * std::sin(-0.35) + ey * std::cos(-0.35);
  // With y growing downwards, a negative sine is the upper, far half of the orbit: frames 4 and 5.
  // There the electron is drawn first and the nucleus partly covers it; in frames 0 to 3 it passes
  // in front.
  const bool behind = std::sin(a) < 0;
  auto electron = [&] {
    cairo_arc(cr, cx + rx, cy + ry, 2.3, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("shadow"));
    cairo_fill(cr);
    cairo_arc(cr, cx + rx, cy + ry, 1.6, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("ice.bottom"));
    cairo_fill(cr);
    cairo_arc(cr, cx + rx - 0.4, cy + ry - 0.4, 0.7, 0, 2 * M_PI);
    SetColour(cr, kit.art.colour("white"));
    cairo_fill(cr);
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
  const Rgb gold = kit.art.colour("logo.top");
  // The twinkles come after the logo and the molecule, so neither can cover them.
  Twinkle(cr, 14, 22, 3, gold);
  Twinkle(cr, 160, 16, 2, gold);
  Twinkle(cr, 150, 70, 3, gold);
  Twinkle(cr, 40, 82, 2, gold);
  Twinkle(cr, 96, 12, 2, gold);
  // The emblem has a region here but is not painted into this picture; its frames go into plane
  // 2000.
  for (const Region& r : kTitleRegions)
    if (std::string(r.name) != "emblem") Button(cr, kit, r);
  // The emblem frames are flattened with this same colour, so change the two together.
  return c.flatten(kit.art.colour("title.bottom"), 0.0);
}

}  // namespace artgen
