// Text with FreeType: DejaVu Sans Condensed stands in for the phone's sans face, blended onto
// 5-6-5 stores with a transparent background.
//
// Size mapping: a font asked for a cell height h is opened at 10/14 of h in points (at 72 dpi a
// point is a pixel), lightly hinted, so that the 14-pixel font matches the phone's glyph widths
// closely enough for the longest instruction line to fit the screen. The cell keeps the height
// asked for; the face's own box sits at the bottom of it (the extra lines act as the leading
// above the glyphs, as the phone's face has), so the baseline is at h - descent.
//
// The faces are found by font_lookup.cpp; when the condensed face is missing, the program says
// so once and uses what stands in for it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/internal/font_lookup.h"
#include "platform/internal/freetype_text.h"
#include "platform/internal/glyph_runs.h"
#include "platform/plat_text.h"

namespace plat::freetype {
namespace {

// One FreeType library for every open font: made with the first, released with the last.
class Library {
 public:
  FT_Library Acquire() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (users_ == 0 && FT_Init_FreeType(&library_) != 0) return nullptr;
    ++users_;
    return library_;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (users_ > 0 && --users_ == 0) FT_Done_FreeType(library_);
  }

 private:
  std::mutex mutex_;
  FT_Library library_ = nullptr;
  int users_ = 0;
};

Library& SharedLibrary() {
  static Library library;
  return library;
}

// A rendered glyph: its coverage bitmap, where it sits against the pen, and how far it moves it.
struct Glyph {
  std::vector<uint8_t> coverage;
  int width = 0;
  int rows = 0;
  int left = 0;        // from the pen to the bitmap's first column
  int top = 0;         // from the baseline up to the bitmap's first row
  FT_Pos advance = 0;  // 26.6 pixels
};

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

int Ceil26(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int Floor26(FT_Pos v) { return static_cast<int>(v >> 6); }
using detail::Round26;

}  // namespace

class Font {
 public:
  Font(FT_Face face, int cellHeight) : face_(face), cellHeight_(cellHeight) {
    top_ = std::max(0, cellHeight - height());
  }
  ~Font() {
    FT_Done_Face(face_);
    SharedLibrary().Release();
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int cellHeight() const { return cellHeight_; }
  int top() const { return top_; }  // lines above the face's own box
  int ascent() const { return Ceil26(face_->size->metrics.ascender); }
  int descent() const { return Floor26(face_->size->metrics.descender); }  // negative
  int height() const { return ascent() - descent(); }

  // Calls each(glyph, pen x in pixels) for every character of text, kerned; returns the pen's
  // end in 26.6 pixels.
  template <typename Each>
  FT_Pos Walk(std::u16string_view text, Each each) const {
    FT_Pos pen = 0;
    FT_UInt previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
      }
      const FT_UInt index = FT_Get_Char_Index(face_, c);
      if (previous && index && FT_HAS_KERNING(face_)) {
        FT_Vector delta{};
        if (FT_Get_Kerning(face_, previous, index, FT_KERNING_DEFAULT, &delta) == 0) pen += delta.x;
      }
      const Glyph* glyph = Load(index);
      if (glyph) {
        each(*glyph, Round26(pen));
        pen += glyph->advance;
      }
      previous = index;
    }
    return pen;
  }

  // What the baked-glyph back-end draws from: every glyph Walk would take for characters.
  detail::BakedFace Bake(std::span<const char32_t> characters) const {
    detail::BakedFace out;
    out.cellHeight = static_cast<uint16_t>(cellHeight_);
    out.top = static_cast<int16_t>(top_);
    out.ascent = static_cast<int16_t>(ascent());
    out.descent = static_cast<int16_t>(descent());
    out.kerning = FT_HAS_KERNING(face_);
    std::vector<FT_UInt> indices{0};
    for (char32_t c : characters) {
      const FT_UInt index = FT_Get_Char_Index(face_, c);
      out.characters.push_back({static_cast<uint32_t>(c), index});
      indices.push_back(index);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (FT_UInt index : indices) {
      detail::BakedGlyph baked;
      baked.index = index;
      if (const Glyph* g = Load(index)) {
        baked.drawn = true;
        baked.advance = static_cast<int32_t>(g->advance);
        baked.left = static_cast<int16_t>(g->left);
        baked.top = static_cast<int16_t>(g->top);
        baked.width = static_cast<uint16_t>(g->width);
        baked.rows = static_cast<uint16_t>(g->rows);
        baked.coverage = g->coverage;
      }
      out.glyphs.push_back(std::move(baked));
    }
    if (out.kerning) {
      for (FT_UInt left : indices) {
        for (FT_UInt right : indices) {
          FT_Vector delta{};
          if (left && right && FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) == 0 && delta.x != 0)
            out.kernings.push_back({left, right, static_cast<int32_t>(delta.x)});
        }
      }
    }
    return out;
  }

 private:
  const Glyph* Load(FT_UInt index) const {
    auto found = glyphs_.find(index);
    if (found != glyphs_.end()) return &found->second;
    if (FT_Load_Glyph(face_, index, kLoadFlags) != 0) return nullptr;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    Glyph glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = slot->linearHoriAdvance >> 10;  // 16.16 to 26.6: unrounded, as the phone spaces glyphs
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int row = 0; row < glyph.rows; ++row) {
      const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      for (int col = 0; col < glyph.width; ++col) {
        uint8_t value = 0;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
          value = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
        else
          value = src[col];
        glyph.coverage[static_cast<size_t>(row) * glyph.width + col] = value;
      }
    }
    return &glyphs_.emplace(index, std::move(glyph)).first->second;
  }

  FT_Face face_;
  int cellHeight_;
  int top_;
  mutable std::unordered_map<FT_UInt, Glyph> glyphs_;
};

namespace {

int PointSizeFor(int cellHeight) { return std::max(1, (cellHeight * 10 + 7) / 14); }

int FaceHeight(FT_Face face) { return Ceil26(face->size->metrics.ascender) - Floor26(face->size->metrics.descender); }

}  // namespace

Font* CreateFont(const FontRequest& request) {
  if (request.cellHeight < 1) return nullptr;
  FT_Library library = SharedLibrary().Acquire();
  if (!library) return nullptr;
  FT_Face face = detail::OpenTextFace(library, request.weight >= 600, request.italic);
  if (!face) {
    SharedLibrary().Release();
    return nullptr;
  }
  // The face's own box must fit the cell.
  int points = PointSizeFor(request.cellHeight);
  bool sized = FT_Set_Char_Size(face, 0, points * 64, 72, 72) == 0;
  while (sized && points > 1 && FaceHeight(face) > request.cellHeight) {
    --points;
    sized = FT_Set_Char_Size(face, 0, points * 64, 72, 72) == 0;
  }
  if (!sized) {
    FT_Done_Face(face);
    SharedLibrary().Release();
    return nullptr;
  }
  return new Font(face, request.cellHeight);
}

void DeleteFont(Font* font) { delete font; }

TextExtent MeasureText(const Font* font, std::u16string_view text) {
  if (!font) return {0, 0};
  return detail::MeasureGlyphRun(*font, text);
}

int FontCellHeight(const Font* font) { return font ? font->cellHeight() : 0; }

int FontAscent(const Font* font) { return font ? font->top() + font->ascent() : 0; }

void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y, std::u16string_view text,
              const ClipRect* clip) {
  if (font) detail::DrawGlyphRun(store, *font, colour, x, y, text, clip);
}

detail::BakedFace BakeFont(const Font* font, const FontRequest& request, std::span<const char32_t> characters) {
  detail::BakedFace face = font->Bake(characters);
  face.bold = request.weight >= 600;
  face.italic = request.italic;
  return face;
}

}  // namespace plat::freetype
