// Where the title picture's game-type buttons lie, and the Instructions hot spot beside them.
#pragma once

#include <cstdint>
#include <optional>

// A button of the title picture (game pixels, bounds included) and the point inside it at
// which the centre press and the keypad's 5 press it.
struct TitleButton {
  int left, top, right, bottom;
  int16_t pressX, pressY;
};

// The three buttons are drawn stacked, Easy above Hard above Time trial.
TitleButton GameTitleButtonOf(uint32_t gameType);
// The game type whose button holds the pixel, if any.
std::optional<uint32_t> GameTitleButtonAt(int x, int y);
// The hot spot that opens the instructions.
bool GameTitleInstructionsAt(int x, int y);
TitleButton GameTitleInstructionsButton();
