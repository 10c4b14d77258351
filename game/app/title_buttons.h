// Which of the title picture's buttons a pixel lies on, and the Instructions hot spot beside
// them (their places are in game/layout.h).
#pragma once

#include <cstdint>
#include <optional>

#include "game/layout.h"
#include "game/rules/game_record.h"

// The button of a game type; an unknown type gets Easy's.
TitleButton GameTitleButtonOf(uint32_t gameType);
// The game type whose button holds the pixel, if any.
std::optional<GameType> GameTitleButtonAt(int x, int y);
// The hot spot that opens the instructions.
bool GameTitleInstructionsAt(int x, int y);
