// The FreeType text back-end (platform/text.cpp), behind the platform's text functions, and
// what the glyph baker takes from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/internal/baked_glyphs.h"
#include "platform/plat_text.h"

namespace plat::freetype {

class Font;
Font* CreateFont(const FontRequest& request);
void DeleteFont(Font* font);
TextExtent MeasureText(const Font* font, std::u16string_view text);
int FontCellHeight(const Font* font);
int FontAscent(const Font* font);
void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y, std::u16string_view text,
              const ClipRect* clip);
// The font's metrics, the glyphs it draws for characters (and its missing-glyph box), and the
// kerning between every two of them, as the baked-glyph back-end reads them.
detail::BakedFace BakeFont(const Font* font, const FontRequest& request, std::span<const char32_t> characters);

}  // namespace plat::freetype
