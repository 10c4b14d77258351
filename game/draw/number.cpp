// Numbers in the sprite sheet's digits: 6-pixel glyphs set 5 pixels apart.
#include <cstdio>

#include "game/draw/game_draw.h"
#include "gfx/planes.h"

void GameDrawNumber(int32_t value, int x, int y) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  for (const char* c = digits; *c; ++c) {
    if (*c >= '0' && *c <= '9') {
      KLDrawPlaneRect(kPlaneSprites, static_cast<int16_t>(6 * (*c - '0')), 59, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 6, 9);
    }
    x += 5;
  }
}
