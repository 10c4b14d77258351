// A new level: one more colour up to eight, and from level 7 more atoms per turn in turn.
#include "game/rules/game_rules.h"

void GameLevelUp(int newLevel) {
  GameRecord& g = gGameRecord;
  g.level = static_cast<uint8_t>(newLevel);
  g.levelMolecules = 0;
  if (g.colours < kMaxColours) ++g.colours;
  if (newLevel > 6) ++g.spawnCounts[(newLevel - 6) % 3];
}
