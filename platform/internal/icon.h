// Icons from their "ICON" text resource: a small picture with a transparent colour.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/plat_screen.h"

namespace plat::detail {

struct Icon {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // 5-6-5, row by row
  std::vector<bool> opaque;
};

// The resource reads "W H", then palette lines "C RRGGBB" (one character each; '.' is always
// transparent), then "pixels" and H rows of W characters. nullopt when missing or damaged.
std::optional<Icon> LoadIcon(uint16_t id);
// The icon as the desktop takes it: straight RGBA bytes row by row, each 5-6-5 channel widened
// to 8 bits, alpha 0 where the icon is transparent.
std::vector<uint8_t> IconRgba(const Icon& icon);
// Draws the icon scaled (nearest pixel) into the rectangle, clipped to the store.
void DrawIcon(PixelStore& store, const Icon& icon, int x, int y, int width, int height);

}  // namespace plat::detail
