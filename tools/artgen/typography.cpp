// Setting words with FreeType faces through Cairo.
#include "tools/artgen/typography.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "tools/artgen/art_sources.h"

namespace artgen {
namespace {

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw Failure("FreeType does not start");
    return l;
  }();
  return library;
}

void SetOptions(cairo_t* cr, bool smooth) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(options, smooth ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The set pixels of a word rendered with single-bit glyphs.
struct Bits {
  int width = 0, height = 0;
  std::vector<uint8_t> on;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[size_t(y) * width + x];
  }
};

Bits RenderBits(const Typeface& face, const PixelWordStyle& style, const std::string& text) {
  const int pad = 4;
  Canvas scratch(int(style.size * text.size()) + 2 * pad + style.spacing * int(text.size()), int(style.size * 2) + 2 * pad);
  cairo_t* cr = scratch.cr();
  UseFace(cr, face, style.size, false);
  cairo_set_source_rgb(cr, 1, 1, 1);
  const double baseline = pad + std::round(style.size * 1.2);
  if (style.spacing == 0) {
    // The face's own hinted spacing.
    cairo_move_to(cr, pad, baseline);
    cairo_show_text(cr, text.c_str());
  } else {
    double penX = pad;
    for (size_t i = 0; i < text.size(); ++i) {
      const std::string letter(1, text[i]);
      cairo_move_to(cr, penX, baseline);
      cairo_show_text(cr, letter.c_str());
      cairo_text_extents_t e;
      cairo_text_extents(cr, letter.c_str(), &e);
      penX += std::round(e.x_advance) + style.spacing;
    }
  }
  // Crop to the ink.
  int minX = scratch.width(), minY = scratch.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < scratch.height(); ++y)
    for (int x = 0; x < scratch.width(); ++x)
      if (scratch.alphaAt(x, y) > 0.5) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  Bits bits;
  if (maxX < 0) return bits;
  bits.width = maxX - minX + 1;
  bits.height = maxY - minY + 1;
  bits.on.resize(size_t(bits.width) * bits.height);
  for (int y = 0; y < bits.height; ++y)
    for (int x = 0; x < bits.width; ++x)
      bits.on[size_t(y) * bits.width + x] = scratch.alphaAt(minX + x, minY + y) > 0.5;
  return bits;
}

}  // namespace

Typeface::Typeface(const std::string& path, const std::string& package) {
  FT_Face ft = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &ft) != 0)
    throw Failure("cannot open the font " + path + " (install the Debian package " + package + ")");
  ftFace_ = ft;
  face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
}

Typeface::~Typeface() {
  cairo_font_face_destroy(face_);
  FT_Done_Face(static_cast<FT_Face>(ftFace_));
}

void UseFace(cairo_t* cr, const Typeface& face, double size, bool smooth) {
  cairo_set_font_face(cr, face.face());
  cairo_set_font_size(cr, size);
  SetOptions(cr, smooth);
}

Ink MeasureInk(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return {e.x_bearing, e.y_bearing, e.width, e.height};
}

void DrawWord(cairo_t* cr, const Typeface& face, const WordStyle& style, const std::string& text,
              double boxX, double boxY, double boxW, double boxH) {
  double size = style.size;
  Ink ink{};
  for (;; size -= 0.5) {
    UseFace(cr, face, size, true);
    ink = MeasureInk(cr, text);
    if ((ink.width + style.outlineWidth <= boxW && ink.height + style.outlineWidth <= boxH) || size < 4) break;
  }
  const double penX = std::round(boxX + (boxW - ink.width) / 2 - ink.x);
  const double penY = std::round(boxY + (boxH - ink.height) / 2 - ink.y);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, penX, penY);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.outlineWidth > 0) {
    cairo_set_source_rgb(cr, style.outline.r, style.outline.g, style.outline.b);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  const double top = penY + ink.y, bottom = top + ink.height;
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(fill, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  if (style.shineAlpha > 0) {
    cairo_clip(cr);
    cairo_rectangle(cr, boxX, top, boxW, ink.height * 0.45);
    cairo_set_source_rgba(cr, style.shine.r, style.shine.g, style.shine.b, style.shineAlpha);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

void DrawPixelWord(Canvas& canvas, const Typeface& face, const PixelWordStyle& style, const std::string& text,
                   int boxX, int boxY, int boxW, int boxH) {
  const Bits bits = RenderBits(face, style, text);
  const int ring = style.outlined ? 1 : 0;
  const int w = bits.width + 2 * ring, h = bits.height + 2 * ring;
  const int x0 = boxX + (boxW - w) / 2 + ring, y0 = boxY + (boxH - h + 1) / 2 + ring;
  for (int y = -ring; y < bits.height + ring; ++y) {
    for (int x = -ring; x < bits.width + ring; ++x) {
      if (bits.at(x, y)) {
        const double t = bits.height > 1 ? double(y) / (bits.height - 1) : 0;
        canvas.setPixel(x0 + x, y0 + y, Mix(style.top, style.bottom, t));
      } else if (ring) {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near = near || bits.at(x + dx, y + dy);
        if (near) canvas.setPixel(x0 + x, y0 + y, style.outline);
      }
    }
  }
}

}  // namespace artgen
