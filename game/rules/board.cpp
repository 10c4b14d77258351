// Setting up a new game and the arrival of atoms: spawning, growth and the full-board test.
#include <cstring>

#include "core/kl_random.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"

namespace {

struct FreeCell {
  int8_t x;
  int8_t y;
};

}  // namespace

void GameNew() {
  GameRecord& g = gGameRecord;
  // The program only ever writes 0, 1 or 2; any other stored value starts an easy game and is
  // corrected in the options, so the title, the music and the high-score table agree with it.
  if (gGameOptions.gameType > GameTypeTimed) gGameOptions.gameType = GameTypeEasy;
  g.gameType = gGameOptions.gameType;
  switch (g.gameType) {
    case GameTypeEasy:
      g.colours = 3;
      g.scoreMultiplier = 1;
      break;
    case GameTypeHard:
      g.colours = 5;
      g.scoreMultiplier = 2;
      break;
    default:
      g.timeLeft = kTimeTrialStart;
      GameClockRestart();
      g.colours = 5;
      g.scoreMultiplier = 4;
      break;
  }
  g.phase = PhaseIdle;
  g.shownScore = 0;
  g.score = 0;
  g.chainValue = 0;
  g.level = 1;
  g.levelMolecules = 0;
  g.combo = 0;
  g.bombs = 0;
  g.spawnCounts[0] = g.spawnCounts[1] = g.spawnCounts[2] = 3;
  g.dirtyMinX = kBoardColumns;
  g.dirtyMinY = kBoardRows;
  g.dirtyMaxX = 0;
  g.dirtyMaxY = 0;
  g.timeUp = 0;
  g.lastSpawnTime = GameNowSeconds();
  GameSpawnAtoms(SpawnAnnounced, 3);
  GameSpawnAtoms(SpawnFull, 3);
}

void GameSpawnAtoms(SpawnMode mode, int count) {
  GameRecord& g = gGameRecord;
  FreeCell cells[kBoardCells];
  int length = 0;
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      if (BoardAt(x, y) == 0) cells[length++] = {static_cast<int8_t>(x), static_cast<int8_t>(y)};
    }
  }
  (void)KLRandom(1);  // one draw is always spent, even when nothing is placed
  while (length > 0 && count > 0) {
    const int i = KLRandom(length);
    const FreeCell cell = cells[i];
    const int colour = KLRandom(g.colours) + 1;
    BoardAt(cell.x, cell.y) = static_cast<int8_t>(mode == SpawnAnnounced ? -colour : colour);
    CellStateAt(cell.x, cell.y) = kCellDirty;
    std::memmove(&cells[i], &cells[i + 1], sizeof(FreeCell) * (length - i - 1));
    --length;
    --count;
  }
  g.prevSpawnTime = g.lastSpawnTime;
  g.lastSpawnTime = GameNowSeconds();
}

void GameGrowAtoms() {
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      int8_t& cell = BoardAt(x, y);
      if (cell >= 0) continue;
      cell = static_cast<int8_t>(-cell);
      CellStateAt(x, y) = kCellDirty;
      // Tested at once, so an atom taken here no longer matches later in the scan.
      GameCheckMolecules(x, y, cell);
    }
  }
}

bool GameIsBoardFull() {
  int announced = 0;
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      const int8_t cell = BoardAt(x, y);
      if (cell == 0 || CellStateAt(x, y) > 0) return false;
      if (cell < 0 && ++announced == 2) return false;
    }
  }
  return true;
}
