// The atom bomb: as many random atoms blow up as bombs were stored.
#include <cstring>

#include "core/kl_random.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

void GameUseBomb() {
  GameRecord& g = gGameRecord;
  gPlayState.undoAvailable = 0;
  gGameCalls.playSound(SoundBomb, kScreenMiddle);
  gPlayState.bombTimer = 25;
  int8_t atoms[kBoardCells];  // cell indexes of the full atoms, in row order
  int atomCount = 0;
  int announcedCount = 0;
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      if (BoardAt(x, y) > 0) atoms[atomCount++] = static_cast<int8_t>(CellIndex(x, y));
      if (BoardAt(x, y) < 0) ++announcedCount;
    }
  }
  while (g.bombs > 0 && atomCount > 0) {
    const int i = KLRandom(atomCount);
    g.cellState[atoms[i]] = kCellExploding;
    std::memmove(&atoms[i], &atoms[i + 1], atomCount - i - 1);
    --atomCount;
    --g.bombs;
  }
  if (atomCount == 0) GameGrowAtoms();
  if (announcedCount == 0) GameSpawnAtoms(SpawnFull, g.spawnCounts[KLRandom(3)]);
  g.combo = 0;
  g.bombs = 0;
  g.moveMolecules = 0;
  g.reserved = 0;
  gPlayState.hudDirty = 1;
  gPlayState.bombsDirty = 1;
}
