// Plane 2002, the atom frames: per colour column the announced atom with its orbit rings, the
// full atom with its mark, three shrinking pop frames; the last row is the bomb explosion.
#include <cmath>
#include <string>

#include "tools/artgen/plane_layout.h"
#include "tools/artgen/planes.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

constexpr double kCentre = 8.0;  // every frame is centred in its 16 x 16 square

// One orbit of the announced atom, tilted by `tilt`, from angle a0 to a1 of the ellipse.
void Orbit(cairo_t* cr, double tilt, double a0, double a1) {
  cairo_save(cr);
  cairo_translate(cr, kCentre, kCentre);
  cairo_rotate(cr, tilt);
  cairo_scale(cr, 6.3, 2.3);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, a0, a1);
  cairo_restore(cr);
  cairo_stroke(cr);
}

void AnnouncedAtom(cairo_t* cr, Rgb base) {
  // A small nucleus inside two crossed orbits: their back halves behind it, front halves over.
  const Rgb ring = Mix(base, Rgb{1, 1, 1}, 0.35);
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, Mix(ring, Rgb{0, 0, 0}, 0.25));
  for (const double tilt : {-0.6, 0.6}) Orbit(cr, tilt, M_PI, 2 * M_PI);
  cairo_arc(cr, kCentre, kCentre, 3.6, 0, 2 * M_PI);
  SetColour(cr, Mix(base, Rgb{0, 0, 0}, 0.72));
  cairo_fill(cr);
  Sphere(cr, kCentre, kCentre, 3.0, base);
  SetColour(cr, ring);
  for (const double tilt : {-0.6, 0.6}) Orbit(cr, tilt, 0, M_PI);
}

void FullAtom(Canvas& canvas, const ArtKit& kit, int colour) {
  const std::string name = kAtomColours[colour];
  const Rgb base = kit.art.colour("atom." + name);
  cairo_t* cr = canvas.cr();
  // A dark ring keeps the ball apart from a neighbour of the same colour.
  cairo_arc(cr, kCentre, kCentre, 7.0, 0, 2 * M_PI);
  SetColour(cr, Mix(base, Rgb{0, 0, 0}, 0.72));
  cairo_fill(cr);
  Sphere(cr, kCentre, kCentre, 6.2, base);
  const Glyph& mark = kit.art.glyph("mark " + name, 5, 5);
  DrawGlyph(canvas, mark, 8 - mark.width / 2, 8 - mark.height / 2 + 1, kit.art.colour("mark." + name));
}

// A finished molecule's atom bursts: it swells into a ring of light, shrinks inside it, and
// leaves a glint.
void PopFrame(cairo_t* cr, Rgb base, int step) {
  const Rgb white{1, 1, 1};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (step == 4) {
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Mix(base, white, 0.7));
    cairo_move_to(cr, kCentre, 5);
    cairo_line_to(cr, kCentre, 11);
    cairo_move_to(cr, 5, kCentre);
    cairo_line_to(cr, 11, kCentre);
    cairo_stroke(cr);
    return;
  }
  const double ring = step == 2 ? 6.2 : 6.6;
  cairo_set_line_width(cr, step == 2 ? 1.4 : 1.0);
  cairo_arc(cr, kCentre, kCentre, ring, 0, 2 * M_PI);
  SetColour(cr, Mix(base, white, step == 2 ? 0.55 : 0.75));
  cairo_stroke(cr);
  Sphere(cr, kCentre, kCentre, step == 2 ? 4.2 : 2.6, Mix(base, white, step == 2 ? 0.25 : 0.5));
}

// The explosion: a white flash swells into a fireball, bursts into a ring of sparks and
// leaves a thinning puff of smoke.
void ExplosionFrame(cairo_t* cr, const ArtKit& kit, int f) {
  const Rgb white{1, 1, 1}, yellow = kit.art.colour("fire.top"), red = kit.art.colour("fire.bottom");
  const Rgb smoke = kit.art.colour("atom.grey");
  static const double kFire[8] = {3.0, 5.0, 6.5, 6.8, 5.5, 0, 0, 0};
  static const double kRing[8] = {0, 0, 0, 0, 6.6, 6.9, 6.9, 0};
  static const double kSmoke[8] = {0, 0, 0, 3.0, 4.0, 4.6, 3.6, 2.4};
  if (kSmoke[f] > 0) {
    for (int k = 0; k < 3; ++k) {
      const double a = k * 2 * M_PI / 3 + f * 0.4;
      const double cx = kCentre + std::cos(a) * 2.2, cy = kCentre + std::sin(a) * 2.2;
      cairo_pattern_t* p = cairo_pattern_create_radial(cx - 1, cy - 1, 0, cx, cy, kSmoke[f]);
      const Rgb lit = Mix(smoke, white, 0.3), dark = Mix(smoke, Rgb{0, 0, 0}, 0.35);
      cairo_pattern_add_color_stop_rgb(p, 0, lit.r, lit.g, lit.b);
      cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
      cairo_arc(cr, cx, cy, kSmoke[f] * (f >= 6 ? 0.8 : 1.0), 0, 2 * M_PI);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  }
  if (kFire[f] > 0) {
    cairo_pattern_t* p = cairo_pattern_create_radial(kCentre, kCentre, 0, kCentre, kCentre, kFire[f]);
    cairo_pattern_add_color_stop_rgb(p, 0, white.r, white.g, white.b);
    cairo_pattern_add_color_stop_rgb(p, f < 2 ? 0.6 : 0.35, yellow.r, yellow.g, yellow.b);
    cairo_pattern_add_color_stop_rgba(p, 1, red.r, red.g, red.b, f < 3 ? 1.0 : 0.9);
    // A star-shaped flame.
    const int points = 8;
    for (int k = 0; k < 2 * points; ++k) {
      const double a = k * M_PI / points + f * 0.3;
      const double r = (k % 2 ? 0.7 : 1.0) * kFire[f];
      const double x = kCentre + std::cos(a) * r, y = kCentre + std::sin(a) * r;
      k == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  if (kRing[f] > 0) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, f == 4 ? 1.6 : 1.2);
    SetColour(cr, f == 4 ? yellow : Mix(yellow, red, 0.5));
    for (int k = 0; k < 8; ++k) {
      const double a = k * M_PI / 4 + (f % 2) * M_PI / 8;
      const double r = kRing[f];
      cairo_move_to(cr, kCentre + std::cos(a) * (r - (f == 6 ? 0.6 : 1.8)),
                    kCentre + std::sin(a) * (r - (f == 6 ? 0.6 : 1.8)));
      cairo_line_to(cr, kCentre + std::cos(a) * r, kCentre + std::sin(a) * r);
    }
    cairo_stroke(cr);
  }
  if (f == 7) {  // embers
    SetColour(cr, Mix(yellow, red, 0.4));
    for (int k = 0; k < 4; ++k) {
      const double a = k * M_PI / 2 + 0.5;
      cairo_rectangle(cr, std::round(kCentre + std::cos(a) * 5.5) - 0.5, std::round(kCentre + std::sin(a) * 5.5) - 0.5,
                      1, 1);
    }
    cairo_fill(cr);
  }
}

}  // namespace

Picture DrawAtoms(const ArtKit& kit) {
  Picture plane(128, 96);
  const Rgb matte = Mix(kit.art.colour("board.light"), kit.art.colour("board.dark"), 0.5);
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 8; ++col) {
      Canvas c(kAtomFrame, kAtomFrame);
      const Rgb base = kit.art.colour(std::string("atom.") + kAtomColours[col]);
      if (row == 0)
        AnnouncedAtom(c.cr(), base);
      else if (row == 1)
        FullAtom(c, kit, col);
      else if (row <= 4)
        PopFrame(c.cr(), base, row);
      else
        ExplosionFrame(c.cr(), kit, col);
      // Atoms are only ever drawn on the board's squares, so their soft edges are blended over
      // its tone and kept down to a low coverage.
      Place(plane, c.flatten(matte, 0.25), col * kAtomFrame, row * kAtomFrame);
    }
  }
  return plane;
}

}  // namespace artgen
