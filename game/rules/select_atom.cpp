// Selecting an atom: the highlight moves and a new path search starts from it.
#include "game/rules/game_rules.h"

void GameSelectAtom(int x, int y) {
  GameRecord& g = gGameRecord;
  if (CellStateAt(g.selX, g.selY) == kCellClean) CellStateAt(g.selX, g.selY) = kCellDirty;
  if (CellStateAt(x, y) == kCellClean) CellStateAt(x, y) = kCellDirty;
  g.movingColour = BoardAt(x, y);
  g.offsetX = 0;
  g.offsetY = 0;
  g.selX = g.destX = g.moveX = x;
  g.selY = g.destY = g.moveY = y;
  PathInit(x, y);
  g.phase = PhaseSelected;
}
