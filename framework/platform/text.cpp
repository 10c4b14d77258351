// Text with SDL2_ttf: DejaVu Sans Condensed stands in for the phone's sans face, blended onto
// 5-6-5 stores with a transparent background.
//
// Size mapping: a font asked for a cell height h is opened at 10/14 of h in points (at 72 dpi a
// point is a pixel), lightly hinted, so that the 14-pixel font matches the phone's glyph widths
// closely enough for the longest instruction line to fit the screen. The cell keeps the height
// asked for; the face's own box sits at the bottom of it (the extra lines act as the leading
// above the glyphs, as the phone's face has), so the baseline is at h - descent.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/platform/plat_text.h"
#include "framework/platform/utf.h"

#ifndef VELBRIN_FONT_DIR
#define VELBRIN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace plat {

class Font {
 public:
  Font(TTF_Font* face, int cellHeight) : face_(face), cellHeight_(cellHeight) {
    top_ = std::max(0, cellHeight - TTF_FontHeight(face));
  }
  ~Font() {
    TTF_CloseFont(face_);
    TTF_Quit();  // balances the TTF_Init of CreateFont
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  TTF_Font* face() const { return face_; }
  int cellHeight() const { return cellHeight_; }
  int top() const { return top_; }  // lines above the face's own box

 private:
  TTF_Font* face_;
  int cellHeight_;
  int top_;
};

namespace {

std::string FontDirectory() {
  const char* dir = std::getenv("VELBRIN_FONT_DIR");
  return (dir && *dir) ? dir : VELBRIN_FONT_DIR;
}

const char* FaceFile(const FontRequest& request) {
  const bool bold = request.weight >= 600;
  if (bold && request.italic) return "DejaVuSansCondensed-BoldOblique.ttf";
  if (bold) return "DejaVuSansCondensed-Bold.ttf";
  if (request.italic) return "DejaVuSansCondensed-Oblique.ttf";
  return "DejaVuSansCondensed.ttf";
}

int PointSizeFor(int cellHeight) { return std::max(1, (cellHeight * 10 + 7) / 14); }

inline uint16_t BlendChannel565(uint16_t dst, uint16_t src, unsigned alpha) {
  // Per channel: dst + (src - dst) * alpha / 255, on the unpacked 5-6-5 channels.
  const int dr = dst >> 11, dg = (dst >> 5) & 63, db = dst & 31;
  const int sr = src >> 11, sg = (src >> 5) & 63, sb = src & 31;
  const int a = static_cast<int>(alpha);
  const int r = dr + (sr - dr) * a / 255;
  const int g = dg + (sg - dg) * a / 255;
  const int b = db + (sb - db) * a / 255;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

}  // namespace

Font* CreateFont(const FontRequest& request) {
  if (request.cellHeight < 1) return nullptr;
  if (TTF_Init() != 0) return nullptr;
  const std::string path = FontDirectory() + "/" + FaceFile(request);
  int points = PointSizeFor(request.cellHeight);
  TTF_Font* face = TTF_OpenFont(path.c_str(), points);
  // The face's own box must fit the cell.
  while (face && points > 1 && TTF_FontHeight(face) > request.cellHeight) {
    --points;
    if (TTF_SetFontSize(face, points) != 0) {
      TTF_CloseFont(face);
      face = nullptr;
    }
  }
  if (!face) {
    TTF_Quit();
    return nullptr;
  }
  TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(face, 1);
  return new Font(face, request.cellHeight);
}

void DeleteFont(Font* font) { delete font; }

TextExtent MeasureText(const Font* font, std::u16string_view text) {
  if (!font) return {0, 0};
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return {0, font->cellHeight()};
  const std::string utf8 = ToUtf8(text);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font->face(), utf8.c_str(), &width, &height) != 0) width = 0;
  return {width, font->cellHeight()};
}

int FontCellHeight(const Font* font) { return font ? font->cellHeight() : 0; }

int FontAscent(const Font* font) { return font ? font->top() + TTF_FontAscent(font->face()) : 0; }

void DrawText(PixelStore& store, const Font* font, uint16_t colour, int x, int y,
              std::u16string_view text, const ClipRect* clip) {
  if (!font) return;
  // A string with an embedded 0 ends there, as the renderer reads it.
  text = text.substr(0, text.find(u'\0'));
  if (text.empty()) return;
  const std::string utf8 = ToUtf8(text);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font->face(), utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* glyphs = rendered;
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyphs) return;
  }
  // The visible area: the store, narrowed to the clip rectangle.
  int left = 0, top = 0, right = store.width(), bottom = store.height();
  if (clip) {
    left = std::max(left, clip->x);
    top = std::max(top, clip->y);
    right = std::min(right, clip->x + clip->width);
    bottom = std::min(bottom, clip->y + clip->height);
  }
  const int originY = y + font->top();
  const int x0 = std::max(left, x), x1 = std::min(right, x + glyphs->w);
  const int y0 = std::max(top, originY), y1 = std::min(bottom, originY + glyphs->h);
  if (SDL_LockSurface(glyphs) == 0) {
    for (int dy = y0; dy < y1; ++dy) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                          static_cast<size_t>(dy - originY) * glyphs->pitch);
      uint16_t* dst = store.row(dy);
      for (int dx = x0; dx < x1; ++dx) {
        const unsigned alpha = src[dx - x] >> 24;
        if (alpha == 0) continue;
        dst[dx] = alpha == 255 ? colour : BlendChannel565(dst[dx], colour, alpha);
      }
    }
    SDL_UnlockSurface(glyphs);
  }
  SDL_FreeSurface(glyphs);
}

}  // namespace plat
