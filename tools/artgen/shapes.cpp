// Shared drawing pieces.
#include "tools/artgen/shapes.h"

#include <cmath>

namespace artgen {

// Draws the parts that several planes have in common, in two ways: functions given a cairo_t add
// paths and fills to the context, while those given a Canvas write whole pixels with setPixel.
// RoundedRect only adds a closed path and SetColour only sets the source, so the caller still has
// to fill or stroke. SunkenPanel stacks such fills, BombPlace is a panel of fixed size, and both
// tubes take their shading from AcrossTube. Positions refer to the top-left corner, except for
// Sphere, which takes its centre.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Paints two gradients over the same disc, the body first because the translucent bounce light
// must lie on top of it. The body's inner circle sits up and to the left: for r 10 its centre is
// 3.5 left of and 4 above the ball's. Begin with an empty path, since cairo_arc joins itself to
// any current point.
void Sphere(cairo_t* cr, double cx, double cy, double r, Rgb base) {
  const Rgb white{1, 1, 1}, black{0, 0, 0};
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Rgb lit = Mix(base, white, 0.45), deep = Mix(base, black, 0.55);
  cairo_pattern_add_color_stop_rgb(body, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(body, 0.45, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(body, 1, deep.r, deep.g, deep.b);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Light thrown back from below onto the lower rim.
  cairo_pattern_t* bounce =
      cairo_pattern_create_radial(cx + r * 0.2, cy + r * 0.9, 0, cx + r * 0.2, cy + r * 0.9, r * 0.7);
  const Rgb back = Mix(base, white, 0.2);
  cairo_pattern_add_color_stop_rgba(bounce, 0, back.r, back.g, back.b, 0.5);
  cairo_pattern_add_color_stop_rgba(bounce, 1, back.r, back.g, back.b, 0);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, bounce);
  cairo_fill(cr);
  cairo_pattern_destroy(bounce);
  // At r 2.5 the highlight's half-axes are just 0.8 and 0.55 pixels, so smaller balls go without.
  if (r >= 2.5) {
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.45);
    cairo_scale(cr, r * 0.32, r * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
  }
}

// Three fills, each covering part of the last. The dark one stops a pixel short at the right and
// bottom, where the light one stays visible; the face then starts a pixel in from the left and
// top, leaving the dark rim there.
void SunkenPanel(cairo_t* cr, const ArtSources& art, double x, double y, double w, double h, double radius) {
  RoundedRect(cr, x, y, w, h, radius);
  SetColour(cr, art.colour("panel.rim.light"));
  cairo_fill(cr);
  RoundedRect(cr, x, y, w - 1, h - 1, radius);
  SetColour(cr, art.colour("panel.rim.dark"));
  cairo_fill(cr);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::max(0.5, radius - 1));
  SetColour(cr, art.colour("panel.face"));
  cairo_fill(cr);
}

namespace {

// Shading across a tube, 0 at one wall to 1 at the other: the glass is lit near one third.
Rgb AcrossTube(Rgb c, double t) {
  // A bell curve: full light at t 0.32, falling to about 0.37 of it 0.16 away.
  const double light = std::exp(-std::pow((t - 0.32) / 0.16, 2));
  // The cube keeps the darkening near the walls: at t 0.25 it is only 0.125 of its full strength.
  const double edge = std::pow(std::abs(t - 0.5) * 2, 3);
  return Mix(Mix(c, Rgb{1, 1, 1}, 0.55 * light), Rgb{0, 0, 0}, 0.45 * edge);
}

}  // namespace

void UprightTube(Canvas& canvas, const ArtSources& art, int x, int y, int w, int h, bool filled, Rgb liquid, int tick) {
  const Rgb glass = art.colour("glass"), rim = art.colour("board.frame.dark");
  for (int row = 0; row < h; ++row) {
    const int fromBottom = h - 1 - row;
    // With tick 8 the marks fall on fromBottom 7, 15, 23 and so on, whatever the tube's height.
    // Testing tick > 0 first prevents a division by zero.
    const bool tickRow = tick > 0 && filled && (fromBottom % tick) == tick - 1;
    for (int col = 0; col < w; ++col) {
      const double t = (col + 0.5) / w;
      Rgb c;
      if (col == 0 || col == w - 1) {
        c = rim;
      } else {
        c = AcrossTube(filled ? liquid : glass, t);
        if (tickRow) c = Mix(c, Rgb{1, 1, 1}, 0.3);
      }
      canvas.setPixel(x + col, y + row, c);
    }
  }
}

void LyingTube(Canvas& canvas, const ArtSources& art, int x, int y, int w, int h, bool filled, Rgb liquidEnds,
               Rgb liquidMiddle, int tick) {
  const Rgb glass = art.colour("glass"), rim = art.colour("board.frame.dark");
  for (int col = 0; col < w; ++col) {
    const int fromEnd = std::min(col, w - 1 - col);
    // Runs from 0 at both ends to just under 1 in the middle: 72 / 73 for a width of 146.
    const double along = double(fromEnd) / (w / 2.0);
    const Rgb liquid = Mix(liquidEnds, liquidMiddle, along);
    const bool tickCol = tick > 0 && filled && fromEnd % tick == tick - 1;
    for (int row = 0; row < h; ++row) {
      Rgb c;
      // Rounded ends: the corner pixels of the glass stay clear.
      const bool corner = (fromEnd == 0 && (row == 0 || row == h - 1));
      if (corner) continue;
      if (row == 0 || row == h - 1 || fromEnd == 0) {
        c = rim;
      } else {
        c = AcrossTube(filled ? liquid : glass, (row + 0.5) / h);
        if (tickCol) c = Mix(c, Rgb{0, 0, 0}, 0.3);
      }
      canvas.setPixel(x + col, y + row, c);
    }
  }
}

void DrawGlyph(Canvas& canvas, const Glyph& glyph, int x, int y, Rgb colour, int turn, bool mirror) {
  for (int gy = 0; gy < glyph.height; ++gy) {
    for (int gx = 0; gx < glyph.width; ++gx) {
      if (!glyph.set(gx, gy)) continue;
      int tx = gx, ty = gy;
      const int w = glyph.width, h = glyph.height;
      switch (turn & 3) {
        // For a glyph 6 wide and 8 high, (0, 0) lands on (7, 0): the turned box is 8 x 6 and still
        // starts at (x, y).
        case 1: tx = h - 1 - gy, ty = gx; break;
        case 2: tx = w - 1 - gx, ty = h - 1 - gy; break;
        case 3: tx = gy, ty = w - 1 - gx; break;
        default: break;
      }
      // Mirroring comes after the turn, so an odd turn must use the glyph's height as the width.
      if (mirror) tx = ((turn & 1) ? h : w) - 1 - tx;
      canvas.setPixel(x + tx, y + ty, colour);
    }
  }
}

void PlayfieldBackdrop(Canvas& canvas, const ArtSources& art, int x, int y, int w, int h, int screenX, int screenY) {
  const Rgb top = art.colour("backdrop.top"), bottom = art.colour("backdrop.bottom");
  const Rgb thread = art.colour("backdrop.pattern");
  // Flat tones in a diagonal weave: no gradient, so nothing to band.
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const int sx = screenX + px, sy = screenY + py;
      // Screen coordinates, not canvas ones, drive the weave, so a patch matches the full
      // background. Being a multiple of 6, the 600 leaves the pattern unchanged.
      const bool onThread = (sx + sy) % 6 == 0 || (sx - sy + 600) % 6 == 0;
      canvas.setPixel(x + px, y + py, onThread ? thread : (sy < 90 ? top : bottom));
    }
}

// DrawBombIcons clips to and steps by this same 34 x 24, so the sizes must change together.
void BombPlace(cairo_t* cr, const ArtSources& art, double x, double y) { SunkenPanel(cr, art, x, y, 34, 24, 4); }

}  // namespace artgen
