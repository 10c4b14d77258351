// The baked-glyph text back-end: draws as the FreeType back-end does, from glyphs FreeType drew
// at build time (velbrin-glyphs.bin beside the music). The browser's only text back-end; on
// the desktop VELBRIN_TEXT=baked picks it, so that both can be compared.
#pragma once

#include <string_view>

#include "platform/plat_text.h"

namespace plat::baked {

class Font;
// nullptr, said once on stderr, when the file is missing or damaged or lacks the face.
Font* CreateFont(const FontRequest& request);
void DeleteFont(Font* font);
TextExtent MeasureText(const Font* font, std::u16string_view text);
int FontCellHeight(const Font* font);
int FontAscent(const Font* font);
void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y, std::u16string_view text,
              const ClipRect* clip);

}  // namespace plat::baked
