// The platform's text functions on one of two back-ends: FreeType (the desktop's) or the
// glyphs baked from it at build time (the browser's only one; VELBRIN_TEXT=baked picks it on
// the desktop, so that the two can be compared pixel for pixel).
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/internal/baked_text.h"
#include "platform/plat_text.h"
#if VELBRIN_FREETYPE_TEXT
#include "platform/internal/freetype_text.h"
#endif

namespace plat {

#if VELBRIN_FREETYPE_TEXT
namespace {
bool UseBaked() {
  static const bool baked = [] {
    const char* choice = std::getenv("VELBRIN_TEXT");
    return choice && std::strcmp(choice, "baked") == 0;
  }();
  return baked;
}
}  // namespace
#endif

// A font of whichever back-end made it.
class Font {
 public:
  std::unique_ptr<baked::Font, void (*)(baked::Font*)> baked{nullptr, &baked::DeleteFont};
#if VELBRIN_FREETYPE_TEXT
  std::unique_ptr<freetype::Font, void (*)(freetype::Font*)> freetype{nullptr, &freetype::DeleteFont};
#endif
};

Font* CreateFont(const FontRequest& request) {
  auto font = std::make_unique<Font>();
#if VELBRIN_FREETYPE_TEXT
  if (!UseBaked()) {
    font->freetype.reset(freetype::CreateFont(request));
    return font->freetype ? font.release() : nullptr;
  }
#endif
  font->baked.reset(baked::CreateFont(request));
  return font->baked ? font.release() : nullptr;
}

void DeleteFont(Font* font) { delete font; }

TextExtent MeasureText(const Font* font, std::u16string_view text) {
  if (!font) return {0, 0};
#if VELBRIN_FREETYPE_TEXT
  if (font->freetype) return freetype::MeasureText(font->freetype.get(), text);
#endif
  return baked::MeasureText(font->baked.get(), text);
}

int FontCellHeight(const Font* font) {
  if (!font) return 0;
#if VELBRIN_FREETYPE_TEXT
  if (font->freetype) return freetype::FontCellHeight(font->freetype.get());
#endif
  return baked::FontCellHeight(font->baked.get());
}

int FontAscent(const Font* font) {
  if (!font) return 0;
#if VELBRIN_FREETYPE_TEXT
  if (font->freetype) return freetype::FontAscent(font->freetype.get());
#endif
  return baked::FontAscent(font->baked.get());
}

void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y, std::u16string_view text,
              const ClipRect* clip) {
  if (!font) return;
#if VELBRIN_FREETYPE_TEXT
  if (font->freetype) return freetype::DrawText(store, font->freetype.get(), colour, x, y, text, clip);
#endif
  baked::DrawText(store, font->baked.get(), colour, x, y, text, clip);
}

}  // namespace plat
