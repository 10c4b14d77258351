// The title picture's buttons as they are drawn, so that a click on one starts that game.
#include "game/app/title_buttons.h"

#include <array>

#include "game/rules/game_record.h"

namespace {

// Each button is the picture's 78 x 18 plate at the emblem's height for that type.
constexpr std::array<TitleButton, 3> kButtons{{
    {4, 101, 81, 118, 12, 101},  // easy
    {4, 120, 81, 137, 12, 120},  // hard
    {4, 138, 81, 155, 12, 138},  // time trial
}};

// Right of the emblem, where the phone's picture had its Instructions area.
constexpr TitleButton kInstructions{106, 117, 146, 131, 106, 117};

bool Holds(const TitleButton& b, int x, int y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

}  // namespace

TitleButton GameTitleButtonOf(uint32_t gameType) {
  return kButtons[gameType < kButtons.size() ? gameType : GameTypeEasy];
}

std::optional<uint32_t> GameTitleButtonAt(int x, int y) {
  for (uint32_t type = 0; type < kButtons.size(); ++type) {
    if (Holds(kButtons[type], x, y)) return type;
  }
  return std::nullopt;
}

bool GameTitleInstructionsAt(int x, int y) { return Holds(kInstructions, x, y); }

TitleButton GameTitleInstructionsButton() { return kInstructions; }
