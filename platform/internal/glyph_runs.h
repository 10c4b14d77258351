// Measuring and drawing a run of glyphs, the same for every text back-end (FreeType's and the
// baked glyphs'): each lays out its glyphs and hands them to these. A Font here has
// Walk(text, each(glyph, penX)) returning the pen's end in 26.6 pixels, cellHeight(), top() and
// ascent(); a glyph has left, top, width, rows and its coverage, one byte a pixel.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/plat_screen.h"
#include "platform/plat_text.h"

namespace plat::detail {

inline int Round26(int64_t v) { return static_cast<int>((v + 32) >> 6); }

// dst + (src − dst) × alpha / 255 on each unpacked 5-6-5 channel.
inline uint16_t BlendChannel565(uint16_t dst, uint16_t src, unsigned alpha) {
  const int dr = dst >> 11, dg = (dst >> 5) & 63, db = dst & 31;
  const int sr = src >> 11, sg = (src >> 5) & 63, sb = src & 31;
  const int a = static_cast<int>(alpha);
  const int r = dr + (sr - dr) * a / 255;
  const int g = dg + (sg - dg) * a / 255;
  const int b = db + (sb - db) * a / 255;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// A string with an embedded 0 ends there, as the renderer reads it.
inline std::u16string_view UpToNul(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

// The run's width: the pen's end or the last inked column, whichever is further.
template <class Font>
TextExtent MeasureGlyphRun(const Font& font, std::u16string_view text) {
  text = UpToNul(text);
  if (text.empty()) return {0, font.cellHeight()};
  int inkRight = 0;
  const auto pen = font.Walk(text, [&](const auto& g, int x) {
    if (g.width > 0) inkRight = std::max(inkRight, x + g.left + g.width);
  });
  return {std::max(Round26(pen), inkRight), font.cellHeight()};
}

// The run with its cell's top-left at (x, y), clipped to the store and to `clip` when given.
template <class Font>
void DrawGlyphRun(PixelStore& store, const Font& font, uint16_t colour, int x, int y, std::u16string_view text,
                  const ClipRect* clip) {
  text = UpToNul(text);
  if (text.empty()) return;
  int left = 0, top = 0, right = store.width(), bottom = store.height();
  if (clip) {
    left = std::max(left, clip->x);
    top = std::max(top, clip->y);
    right = std::min(right, clip->x + clip->width);
    bottom = std::min(bottom, clip->y + clip->height);
  }
  const int baseline = y + font.top() + font.ascent();
  font.Walk(text, [&](const auto& g, int penX) {
    const int gx = x + penX + g.left;
    const int gy = baseline - g.top;
    const int x0 = std::max(left, gx), x1 = std::min(right, gx + static_cast<int>(g.width));
    const int y0 = std::max(top, gy), y1 = std::min(bottom, gy + static_cast<int>(g.rows));
    for (int dy = y0; dy < y1; ++dy) {
      const uint8_t* src = g.coverage.data() + static_cast<size_t>(dy - gy) * g.width;
      uint16_t* dst = store.row(dy);
      for (int dx = x0; dx < x1; ++dx) {
        const unsigned alpha = src[dx - gx];
        if (alpha == 0) continue;
        dst[dx] = alpha == 255 ? colour : BlendChannel565(dst[dx], colour, alpha);
      }
    }
  });
}

}  // namespace plat::detail
