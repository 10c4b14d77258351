// Text in a font onto a 5-6-5 store, background transparent. A free sans face stands in for
// the phone's own; a font's cell height is the height it was asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/plat_screen.h"

namespace plat {

struct FontRequest {
  std::u16string face;  // "Tahoma" and unknown faces map to the stand-in sans face
  int cellHeight;       // pixels from the top of the tallest glyph to the bottom of the lowest
  int weight;           // 400 normal, 700 bold
  bool italic;
};

class Font;
Font* CreateFont(const FontRequest& request);  // nullptr when no face could be opened
void DeleteFont(Font* font);

struct TextExtent {
  int width;
  int height;
};
TextExtent MeasureText(const Font* font, std::u16string_view text);
int FontCellHeight(const Font* font);
int FontAscent(const Font* font);

// Draws text with its cell's top-left at (x, y), clipped to the store and to the clip
// rectangle when one is given.
struct ClipRect {
  int x;
  int y;
  int width;
  int height;
};
void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y, std::u16string_view text,
              const ClipRect* clip = nullptr);

}  // namespace plat
