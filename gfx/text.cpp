// Drawing strings in the drawing context's font, aligned on a point, and loading strings.
#include <algorithm>

#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "platform/plat_resources.h"

KLRect KLTextRect(std::u16string_view text, int16_t x, int16_t y, int alignment) {
  const plat::TextExtent extent = plat::MeasureText(KLGetDrawingDC()->font, text);
  const int cx = extent.width;
  int left = x;
  int right = x + cx;
  if (alignment == kKLAlignCentre) {
    left = x - cx / 2;
    right = x + cx / 2;
  } else if (alignment == kKLAlignRight) {
    left = x - cx;
    right = x;
  }
  return {static_cast<int16_t>(left), y, static_cast<int16_t>(right - left), static_cast<int16_t>(extent.height)};
}

KLStatus KLDrawText(std::u16string_view text, int16_t x, int16_t y, int alignment, uint8_t colourIndex) {
  plat::DrawContext* dc = KLGetDrawingDC();
  if (!dc->font || !dc->store) return kKLFailed;
  const KLRect rect = KLTextRect(text, x, y, alignment);
  const int cx = plat::MeasureText(dc->font, text).width;
  dc->textColour = KLPaletteColour565(colourIndex);
  // The text's place inside its rectangle, as the renderer aligns it (centring rounds down).
  int start = rect.x;
  if (alignment == kKLAlignCentre) {
    const int twice = 2 * rect.x + rect.w - cx;
    start = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
  } else if (alignment == kKLAlignRight) {
    start = rect.x + rect.w - cx;
  }
  // Drawn without clipping to the rectangle: only the store bounds the glyphs.
  plat::DrawText(*dc->store, dc->font, dc->textColour, start, rect.y, text);
  return kKLOk;
}

KLStatus KLDrawTextResource(uint16_t stringId, int16_t x, int16_t y, int alignment, uint8_t colourIndex) {
  std::u16string_view text = plat::LoadString(stringId);
  text = text.substr(0, std::min<size_t>(text.size(), 255));
  return KLDrawText(text, x, y, alignment, colourIndex);
}

int KLLoadString(char16_t* buffer, uint16_t stringId) {
  if (!buffer) return 0;
  const std::u16string_view text = plat::LoadString(stringId);
  const size_t length = std::min<size_t>(text.size(), 1023);
  text.copy(buffer, length);
  buffer[length] = u'\0';
  return static_cast<int>(length);
}
