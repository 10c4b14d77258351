// The palette: the 6 x 6 x 6 colour cube without black, greys, a few system colours, black last.
#include "gfx/palette.h"

#include <array>
#include <cstddef>

#include "platform/plat_screen.h"

namespace {

// Builds the 256 colours at compile time and turns indices or colour values into 5-6-5, or any
// red, green and blue into the closest index. The lookups and the search all read this one
// constant table.
constexpr int kLevels[6] = {255, 204, 153, 102, 51, 0};
constexpr int kGreys[10] = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};

constexpr std::array<uint32_t, 256> MakePalette() {
  std::array<uint32_t, 256> p{};
  // Two halves of 108: blue 255..153, then 102..0; red slowest, then blue, then green.
  for (int i = 0; i < 215; ++i) {
    // The loop stops at 214 because 215 would be the cube's black corner. Index 120 gives h 1 and
    // j 12: red 255, green 255, blue level 2 + 3, which is 0, so yellow.
    const int h = i / 108, j = i % 108;
    p[i] = KLRGB(kLevels[j / 18], kLevels[j % 6], kLevels[(j % 18) / 6 + 3 * h]);
  }
  for (int i = 0; i < 10; ++i) p[215 + i] = KLRGB(kGreys[i], kGreys[i], kGreys[i]);
  p[225] = KLRGB(192, 192, 192);
  p[226] = KLRGB(128, 0, 0);
  p[227] = KLRGB(128, 0, 128);
  p[228] = KLRGB(0, 128, 0);
  p[229] = KLRGB(0, 128, 128);
  // One step off black, so that a search for exact black finds 255 and not 230, which would win a
  // tie.
  for (int i = 230; i < 255; ++i) p[i] = KLRGB(0, 0, 1);
  p[255] = KLRGB(0, 0, 0);
  return p;
}

}  // namespace

constinit const std::array<uint32_t, 256> gKLPalette = MakePalette();

uint32_t KLPaletteColour(uint8_t index) { return gKLPalette[index]; }

uint16_t KLColourTo565(uint32_t colour) { return plat::Rgb565(KLRed(colour), KLGreen(colour), KLBlue(colour)); }

uint16_t KLPaletteColour565(uint8_t index) { return KLColourTo565(gKLPalette[index]); }

uint8_t KLNearestColour(int red, int green, int blue) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const long dr = red - KLRed(gKLPalette[i]);
    const long dg = green - KLGreen(gKLPalette[i]);
    const long db = blue - KLBlue(gKLPalette[i]);
    const long distance = dr * dr + dg * dg + db * db;
    // A negative distance means nothing has been compared yet.
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}
