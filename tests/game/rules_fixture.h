// A clean rules state for each test, boards drawn as text, and moves played as taps.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/game_record.h"
#include "tests/game/doubles.h"

// Names table-driven cases by their `name` field.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// Eight rows of nine characters, row 0 first: '.' empty, '1'..'8' a full atom of that colour,
// 'a'..'h' an announced atom of colour 1..8. Every cell state becomes 0.
using BoardPicture = std::array<const char*, kBoardRows>;
void LoadBoard(const BoardPicture& rows);
std::string DrawBoard();  // the board in the same characters, rows separated by '\n'

// A game of the given type as a new game leaves it, but with an empty board.
void StartPlay(uint32_t gameType);

// The pixel at which a key press reaches a cell.
inline int PixelX(int column) { return column * 16 + 18; }
inline int PixelY(int row) { return row * 16 + 31; }
void TapCell(int column, int row);

// Game ticks of a travel until the atom has arrived, each tick long enough for a whole cell.
// Returns the number of ticks.
int RunTravel();
// Selects the atom at (fromX, fromY), taps (toX, toY) and lets the atom travel.
void PlayMove(int fromX, int fromY, int toX, int toY);

// What the drawing code does to the cell states once per redraw: pops and explosions advance
// and, when done, empty their cells.
void AnimateCells();

// The first n values rand() yields after srand(seed).
std::vector<int> RandSequence(unsigned seed, int n);

int CountCellsInState(int8_t state);
bool SoundPlayed(int id);
