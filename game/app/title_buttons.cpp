// The title picture's buttons as they are drawn, so that a click on one starts that game.
#include "game/app/title_buttons.h"

#include "game/rules/game_record.h"

TitleButton GameTitleButtonOf(uint32_t gameType) {
  return kTitleButtons[gameType < kTitleButtons.size() ? gameType : GameTypeEasy];
}

std::optional<GameType> GameTitleButtonAt(int x, int y) {
  for (uint32_t type = 0; type < kTitleButtons.size(); ++type) {
    if (kTitleButtons[type].area.Contains(x, y)) return static_cast<GameType>(type);
  }
  return std::nullopt;
}

bool GameTitleInstructionsAt(int x, int y) { return kTitleInstructionsArea.Contains(x, y); }
