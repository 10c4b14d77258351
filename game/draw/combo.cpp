// The combo words over the board's top right and the combo bar closing from both ends.
#include <algorithm>

#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"

namespace {

constexpr int16_t kWordX = 121;  // the word column of the sprite sheet
constexpr int16_t kWordWidth = 29;
constexpr int16_t kWordHeight = 7;
constexpr int kMaxComboShown = 8;

}  // namespace

void GameDrawCombo() {
  const int k = std::min<int>(gGameRecord.combo, kMaxComboShown);
  KLDrawPlaneRect(kPlaneBackground, kComboBox.x, kComboBox.y, kComboBox.x, kComboBox.y, kComboBox.w, kComboBox.h);
  if (k == 2) {
    KLDrawPlaneRect(kPlaneSprites, kWordX, 0, 141, 10, kWordWidth, kWordHeight);
  } else if (k >= 3) {
    // SUPER for 3 up to MAX for 8, above COMBO!
    KLDrawPlaneRect(kPlaneSprites, kWordX, static_cast<int16_t>(kWordHeight * (k - 2)), 141, 6, kWordWidth,
                    kWordHeight);
    KLDrawPlaneRect(kPlaneSprites, kWordX, 0, 141, 18, kWordWidth, kWordHeight);
  }
  KLDrawPlaneRect(kPlaneBackground, kComboBar.x, kComboBar.y, kComboBar.x, kComboBar.y, kComboBar.w, kComboBar.h);
  // The right end finishes at the bar's last pixel (x 159), so that a full combo of 8 leaves
  // the two middle pixels open.
  const int16_t n = static_cast<int16_t>(9 * k);
  if (n > 0) {
    KLDrawPlaneRect(kPlaneSprites, 0, 180, 14, 158, n, 9);
    KLDrawPlaneRect(kPlaneSprites, static_cast<int16_t>(146 - n), 180, static_cast<int16_t>(160 - n), 158, n, 9);
  }
  gPlayState.hudDirty = 0;
}
