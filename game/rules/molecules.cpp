// The molecule test: every complete 2 x 2 square of one colour around a cell is taken.
#include <cstdint>

#include "game/layout.h"
#include "game/rules/game_rules.h"

namespace {

// The 3 x 3 block around the cell as nine bits, bit 8 its top-left and bit 0 its bottom-right
// cell; the four squares that hold the centre (bit 4).
constexpr uint32_t kSquares[4] = {0x1B0, 0xD8, 0x36, 0x1B};

// Molecules are counted as the atoms taken reach these totals: one per complete square.
bool CompletesMolecule(int taken) { return taken == 4 || taken == 6 || taken == 8 || taken == 9; }

}  // namespace

void GameCheckMolecules(int x0, int y0, int colour) {
  uint32_t mask = 0;
  int minX = kBoardColumns - 1, minY = kBoardRows - 1, maxX = 0, maxY = 0;
  for (int y = y0 - 1; y <= y0 + 1; ++y) {
    for (int x = x0 - 1; x <= x0 + 1; ++x) {
      mask <<= 1;
      // An atom already being taken or blown up (state above 0) never matches.
      if (!IsOnBoard(x, y) || BoardAt(x, y) != colour || CellStateAt(x, y) > 0) continue;
      mask |= 1;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  uint32_t taken = 0;
  for (uint32_t square : kSquares) {
    if ((mask & square) == square) taken |= square;
  }
  int count = 0;
  for (int bit = 0; bit < 9; ++bit) {
    if ((taken & (1u << bit)) == 0) continue;
    const int k = 8 - bit;  // position in the walk above
    const int x = x0 - 1 + k % 3;
    const int y = y0 - 1 + k / 3;
    CellStateAt(x, y) = kCellPopping;
    ++gGameRecord.atomsCollected;
    if (CompletesMolecule(++count)) GameMoleculeAward();
  }
  if (count > 0) GameAwardStep(AwardPixelX(minX, maxX), AwardPixelY(minY, maxY));
}
