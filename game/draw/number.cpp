// Numbers in the sprite sheet's digits (6-pixel glyphs set 5 pixels apart), and the rising score
// figures drawn with them.
#include <cstdio>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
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

void GameDrawPopups() {
  for (const ScorePopup& popup : gGameRecord.popups) {
    if (popup.timer > 0) GameDrawNumber(popup.value, popup.x, popup.y);
  }
}
