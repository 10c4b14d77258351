// The board's cells: atoms at rest, announced atoms, molecule pops and bomb explosions.
#include "game/app/frame_rate.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"

namespace {

constexpr int8_t kLastPopFrame = 3;

// A pop or explosion has moved on a frame: the frame pacing is chosen afresh.
void AnimationStepped() {
  gPlayState.frameCounter = 0;
  GameSetFrameRate();
}

}  // namespace

void GameQueueBoard() {
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const int v = BoardAt(column, row);
      if (v > 0) GameQueueBlob(v - 1, kAtomFrameFull, CellPixelX(column), CellPixelY(row));
      if (v < 0) GameQueueBlob(-v - 1, kAtomFrameAnnounced, CellPixelX(column), CellPixelY(row));
      CellStateAt(column, row) = kCellClean;  // a pop under way is cut short
    }
  }
}

void GameDrawCell(int column, int row) {
  int8_t& v = BoardAt(column, row);
  int8_t& s = CellStateAt(column, row);
  const int x = CellPixelX(column);
  const int y = CellPixelY(row);
  if (v == 0) {
    s = kCellClean;
  } else if (v < 0) {
    GameQueueBlob(-v - 1, kAtomFrameAnnounced, x, y);
    s = kCellClean;
  } else if (s <= kCellDirty) {
    GameQueueBlob(v - 1, kAtomFrameFull, x, y);
    s = kCellClean;
  } else if (s < kCellExploding) {
    GameQueueBlob(v - 1, s, x, y);  // pop frames 1, 2, 3, then gone
    if (++s > kLastPopFrame) {
      v = 0;
      s = kCellDirty;
    }
    AnimationStepped();
  } else {
    GameQueueBlob(s - kCellExploding, kAtomFrameExplosion, x, y);  // explosion columns 0..6
    if (++s > kCellLastState) {
      v = 0;
      s = kCellDirty;
    }
    AnimationStepped();
  }
}

void GameDrawCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) GameDrawCell(column, row);
  }
  const uint32_t phase = gGameRecord.phase;
  if (phase == PhaseMoving) GameDrawMovingAtom();
  if (phase == PhaseSelected || phase == PhaseDragging) GameDrawPath();
  GameDrawPopups();
  GameDrawElement(kElementScoreToScreen);
  gPlayState.hudDirty = 1;
}

void GameDrawMovingAtom() {
  const GameRecord& g = gGameRecord;
  GameQueueBlob(g.movingColour - 1, kAtomFrameFull, CellPixelX(g.moveX) + g.offsetX, CellPixelY(g.moveY) + g.offsetY);
}
