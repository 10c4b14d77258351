// Drawing pieces shared by several planes: spheres, panels, glass tubes, pixel glyphs.
#pragma once

#include <cairo.h>

#include "tools/artgen/art_sources.h"
#include "tools/artgen/canvas.h"

namespace artgen {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// A lit, shaded ball: light from the upper left, a dark rim, a small specular highlight.
void Sphere(cairo_t* cr, double cx, double cy, double r, Rgb base);

// A dark, sunken panel with a lit lower-right rim and a dark upper-left rim.
void SunkenPanel(cairo_t* cr, const ArtSources& art, double x, double y, double w, double h, double radius);

// A glass tube on the pixel grid, upright (w wide) or lying (h high), filled with `liquid`
// or empty when `filled` is false. Ticks mark every `tick` pixels from the bottom (upright)
// or from both ends (lying); 0 draws none.
void UprightTube(Canvas& canvas, const ArtSources& art, int x, int y, int w, int h, bool filled, Rgb liquid, int tick);
void LyingTube(Canvas& canvas, const ArtSources& art, int x, int y, int w, int h, bool filled, Rgb liquidEnds,
               Rgb liquidMiddle, int tick);

// Sets the glyph's pixels at (x, y); `turn` quarter turns clockwise, then mirrored
// left-right when `mirror`.
void DrawGlyph(Canvas& canvas, const Glyph& glyph, int x, int y, Rgb colour, int turn = 0, bool mirror = false);

// The playing screen's backdrop on the pixel grid: the rectangle (x, y, w, h) of the canvas
// shows what the screen shows from (screenX, screenY) on.
void PlayfieldBackdrop(Canvas& canvas, const ArtSources& art, int x, int y, int w, int h, int screenX, int screenY);

// The place of the bomb counter, as the background shows it and every bomb icon repeats it.
void BombPlace(cairo_t* cr, const ArtSources& art, double x, double y);

}  // namespace artgen
