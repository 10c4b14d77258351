// Pixel-to-cell lookups: the board column and row under a game pixel, tabulated for 0..239.
#include <array>

#include "game/rules/game_rules.h"

namespace {

constexpr int kTablePixels = 240;

constexpr int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// The tables are computed at compile time, so they exist before any code runs.
constexpr std::array<int8_t, kTablePixels> MakeTable(int origin, int last) {
  std::array<int8_t, kTablePixels> table{};
  for (int p = 0; p < kTablePixels; ++p) {
    table[p] = static_cast<int8_t>(Clamp((p - origin) / 16, 0, last));  // truncates toward 0
  }
  return table;
}

constexpr std::array<int8_t, kTablePixels> kColumnOfPixel = MakeTable(16, kBoardColumns - 1);
constexpr std::array<int8_t, kTablePixels> kRowOfPixel = MakeTable(29, kBoardRows - 1);

}  // namespace

int GameColumnOfPixel(int x) {
  if (x < 0) return 0;
  if (x >= kTablePixels) return kBoardColumns - 1;
  return kColumnOfPixel[x];
}

int GameRowOfPixel(int y) {
  if (y < 0) return 0;
  if (y >= kTablePixels) return kBoardRows - 1;
  return kRowOfPixel[y];
}
