// The travelling atom: one tick of its journey along the traced path, and its arrival.
#include <cstdint>

#include "core/kl_random.h"
#include "game/layout.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"

namespace {

// Moves the offset by delta; when it passes a whole cell the atom enters the next cell.
// Wide arithmetic keeps a long tick (a resumed game) from overflowing.
bool Advance(int32_t& offset, int64_t delta) {
  const int64_t moved = offset + delta;
  const bool crossed = moved > kCellSize || moved < -kCellSize;
  offset = static_cast<int32_t>(crossed ? moved % kCellSize : moved);
  return crossed;
}

void Arrive() {
  GameRecord& g = gGameRecord;
  g.moveMolecules = 0;
  BoardAt(g.destX, g.destY) = static_cast<int8_t>(g.movingColour);  // replaces an announced atom
  // The copy taken when the move began; a travel resumed from the store had none taken.
  gPlayState.undoAvailable = GameRecordIsSound(gPlayState.undoCopy) ? 1 : 0;
  CellStateAt(g.destX, g.destY) = kCellDirty;
  GameCheckMolecules(g.destX, g.destY, g.movingColour);
  if (g.moveMolecules == 0) {
    GameGrowAtoms();
    GameSpawnAtoms(SpawnAnnounced, g.spawnCounts[KLRandom(3)]);
  }
  if (g.moveMolecules == 0) {  // neither the move nor the growth made a molecule
    g.chainValue = 0;
    g.combo = 0;
    g.reserved = 0;
    gPlayState.hudDirty = 1;
  }
  g.phase = PhaseIdle;
}

}  // namespace

void GameMoveStep() {
  GameRecord& g = gGameRecord;
  // No path at all: nothing before or behind the atom is read.
  if (g.pathLength <= 0) {
    Arrive();
    return;
  }
  // A path of one entry (the atom was sent to its own cell) still takes its step: the cell
  // behind it is cleared and the travel sounds, then it arrives; its one direction is 0.
  const uint32_t elapsed = KLHundredthsBetween(gPlayState.lastTickTime, GameNowHundredths());
  const PathNode& behind = g.closedList[g.path[g.pathLength]];
  CellStateAt(behind.x, behind.y) = kCellDirty;
  gGameCalls.playSound(SoundAtomMove, CellPixelX(g.moveX));

  const int64_t distance = static_cast<int64_t>(g.moveSpeed) * elapsed;
  bool crossed = false;
  int dx = 0;
  int dy = 0;
  switch (g.pathDir[g.pathLength - 1]) {
    case kStepRight:
      crossed = Advance(g.offsetX, distance);
      dx = 1;
      break;
    case kStepLeft:
      crossed = Advance(g.offsetX, -distance);
      dx = -1;
      break;
    case kStepDown:
      crossed = Advance(g.offsetY, distance);
      dy = 1;
      break;
    case kStepUp:
      crossed = Advance(g.offsetY, -distance);
      dy = -1;
      break;
    default: break;
  }
  if (crossed) {  // at most one cell per tick, however long the tick was
    g.moveX += dx;
    g.moveY += dy;
    --g.pathLength;
    const int8_t next = g.pathDir[g.pathLength - 1];
    if (next == kStepUp || next == kStepDown) g.offsetX = 0;
    if (next == kStepLeft || next == kStepRight) g.offsetY = 0;
  }
  if (g.pathLength == 1) Arrive();
}
