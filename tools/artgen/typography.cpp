// Setting words with FreeType faces through Cairo.
#include "tools/artgen/typography.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "tools/artgen/art_sources.h"

namespace artgen {
namespace {

// Opens font files through FreeType, hands them to Cairo and draws single words fitted to a box.
// One FreeType library is started on first use and serves every Typeface. DrawWord sets the face
// with UseFace, measures with MeasureInk until the word fits, then paints outline, gradient and
// shine from one path. MeasureInk reads whatever font the context holds, so the face and matrix
// must be set before it.
FT_Library Library() {
  // Runs once, on the first call. If it throws, the static stays unset and the next call tries
  // again.
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw Failure("FreeType does not start");
    return l;
  }();
  return library;
}

void SetOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Cairo copies the options, so ours can be destroyed right after.
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// The smallest a word may be set, against the size its style asks for.
constexpr double kSmallestWord = 0.85;

}  // namespace

Typeface::Typeface(const std::string& path, const std::string& package) {
  FT_Face ft = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &ft) != 0)
    throw Failure("cannot open the font " + path + " (install the Debian package " + package + ")");
  face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
  ftFace_ = ft;
  // Cairo may keep the face in its caches after we let go of it: it frees the FreeType face
  // itself once its last reference goes.
  static const cairo_user_data_key_t kOwnedFace{};
  if (cairo_font_face_set_user_data(face_, &kOwnedFace, ft, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face_);
    FT_Done_Face(ft);
    throw Failure("cannot use the font " + path);
  }
}

Typeface::~Typeface() { cairo_font_face_destroy(face_); }

bool Typeface::Covers(const std::string& text) const {
  FT_Face ft = static_cast<FT_Face>(ftFace_);
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    i += size_t(extra) + 1;
    if (cp != ' ' && FT_Get_Char_Index(ft, cp) == 0) return false;
  }
  return true;
}

const Typeface& Typefaces::DisplayFor(const std::string& word) const {
  if (display.Covers(word)) return display;
  if (displayFallback.Covers(word)) return displayFallback;
  throw Failure("neither heavy face of the art has every letter of \"" + word + "\"");
}

void UseFace(cairo_t* cr, const Typeface& face, double size) {
  cairo_set_font_face(cr, face.face());
  cairo_set_font_size(cr, size);
  SetOptions(cr);
}

Ink MeasureInk(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return {e.x_bearing, e.y_bearing, e.width, e.height};
}

SetWord DrawWord(cairo_t* cr, const Typeface& face, const WordStyle& style, const std::string& text, double boxX,
                 double boxY, double boxW, double boxH) {
  // Too tall: a smaller size. Too wide: narrower letters first, down to four fifths, so that
  // words in a row of boxes keep one height; only then a smaller size.
  double size = style.size, narrow = 1.0, tooWide = 0;
  Ink ink{};
  for (;;) {
    UseFace(cr, face, size);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, size * narrow, size);
    cairo_set_font_matrix(cr, &m);
    ink = MeasureInk(cr, text);
    const bool tall = ink.height + 2 * style.outlineWidth > boxH;
    const bool wide = ink.width + 2 * style.outlineWidth > boxW;
    if ((!tall && !wide) || size < 4) break;
    if (!tall && narrow > 0.8) {
      narrow -= 0.05;
      continue;
    }
    // A word may be made a little smaller than its style's size, as long ones in English are;
    // one still too wide at the smallest size it may have does not fit.
    if (!tall && tooWide == 0 && size - 0.5 < kSmallestWord * style.size)
      tooWide = ink.width + 2 * style.outlineWidth - boxW;
    size -= 0.5, narrow = 1.0;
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
  return {penX, penY, size, narrow, tooWide};
}

}  // namespace artgen
