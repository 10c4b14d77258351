// The fixed 256-entry palette that colour indices name.
#pragma once

#include <array>
#include <cstdint>

// Platform colour values: red in the low byte, green in the next, blue in the third.
constexpr uint32_t KLRGB(int r, int g, int b) {
  return static_cast<uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int KLRed(uint32_t colour) { return static_cast<int>(colour & 0xFF); }
constexpr int KLGreen(uint32_t colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int KLBlue(uint32_t colour) { return static_cast<int>((colour >> 16) & 0xFF); }

inline constexpr uint8_t kKLColourWhite = 0;
inline constexpr uint8_t kKLColourYellow = 120;
inline constexpr uint8_t kKLColourOrange = 123;
inline constexpr uint8_t kKLColourBlack = 255;

extern const std::array<uint32_t, 256> gKLPalette;

uint32_t KLPaletteColour(uint8_t index);
// The palette colour in 5-6-5 (low bits dropped).
uint16_t KLPaletteColour565(uint8_t index);
// 5-6-5 form of a platform colour value.
uint16_t KLColourTo565(uint32_t colour);
// The index of the nearest palette colour (squared distance; the lower index on a tie).
uint8_t KLNearestColour(int red, int green, int blue);
