// Input to the board: a press, drag or release on the game screen (bomb and undo icons, then the
// board by phase), the pointer's gestures that lead to them, selecting an atom and the cursor.
#include "game/layout.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

namespace {

// Travel speed by the options' setting: base and cap in pixels per hundredth of a second.
constexpr int kSpeedBase[3] = {2, 8, 16};
constexpr int kSpeedCap[3] = {2, 4, 8};

void DropSelection(int x) {
  GameRecord& g = gGameRecord;
  gGameCalls.playSound(SoundInvalid, x);
  g.phase = PhaseIdle;
  CellStateAt(g.selX, g.selY) = kCellDirty;
}

void StartMove(int cost, int col, int row, int x) {
  GameRecord& g = gGameRecord;
  // The program only writes settings 0..2; any other stored setting travels at the default.
  uint32_t setting = gGameOptions.moveSpeed;
  if (setting > 2) setting = kDefaultMoveSpeed;
  gGameCalls.playSound(SoundSelect, x);
  GameSaveUndo();
  g.destX = col;
  g.destY = row;
  int speed = kSpeedBase[setting] + cost / (4 - static_cast<int>(setting));
  if (speed > kSpeedCap[setting]) speed = kSpeedCap[setting];
  g.moveSpeed = speed;
  BoardAt(g.selX, g.selY) = 0;  // the atom leaves its cell
  CellStateAt(g.selX, g.selY) = kCellDirty;
  PathTrace(col, row);
  g.phase = PhaseMoving;
}

void TapSelected(int col, int row, int x) {
  GameRecord& g = gGameRecord;
  if (BoardAt(col, row) > 0) {
    if (col != g.selX || row != g.selY) {
      gGameCalls.playSound(SoundSelect, x);
      GameSelectAtom(col, row);
    } else if (!gPlayState.penReleased) {
      DropSelection(x);  // a second tap on the selected atom lets it go
    }
    return;
  }
  const int cost = PathSearch(col, row);
  if (cost == kUnreachable) {
    DropSelection(x);
  } else {
    StartMove(cost, col, row, x);
  }
}

}  // namespace

void GameBoardTap(KLPenKind event, int x, int y) {
  GameRecord& g = gGameRecord;
  const int col = GameColumnOfPixel(x);
  const int row = GameRowOfPixel(y);
  if (g.bombs > 0 && kBombTapArea.Contains(x, y) && event == KLPenKind::Down) {
    // A bomb while an atom travels would leave that atom off the board: it waits for arrival.
    if (g.phase == PhaseMoving) {
      gGameCalls.playSound(SoundInvalid, x);
      return;
    }
    GameUseBomb();
    g.phase = PhaseIdle;
    return;
  }
  if (kUndoTapArea.Contains(x, y) && event == KLPenKind::Down) {
    if (gPlayState.undoAvailable) {
      gGameCalls.playSound(SoundSelect, x);
      GameUndo();
      gPlayState.redrawAll = 1;
    } else {
      gGameCalls.playSound(SoundInvalid, x);
    }
    return;
  }
  if (!kBoardTapArea.Contains(x, y)) return;
  switch (g.phase) {
    case PhaseIdle:
      if (BoardAt(col, row) > 0) {
        gGameCalls.playSound(SoundSelect, x);
        GameSelectAtom(col, row);
      }
      break;
    case PhaseSelected: TapSelected(col, row, x); break;
    case PhaseDragging:
      if (PathSearch(col, row) != kUnreachable) {
        g.destX = col;
        g.destY = row;
        PathTrace(col, row);  // the preview follows the pointer
      }
      break;
    default: break;  // input to the board waits while an atom travels
  }
}

// Selecting an atom: the highlight moves and a new path search starts from it.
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

// Pointer gestures on the playing screen: press selects, drag previews, release moves.
void GamePointerPress(int x, int y) {
  if (gGameRecord.phase == PhaseDragging) gGameRecord.phase = PhaseSelected;
  GameBoardTap(KLPenKind::Down, x, y);
}

void GamePointerDrag(int x, int y) {
  if (gGameRecord.phase != PhaseSelected && gGameRecord.phase != PhaseDragging) return;
  gGameRecord.phase = PhaseDragging;
  GameBoardTap(KLPenKind::Move, x, y);
}

void GamePointerRelease(int x, int y) {
  if (gGameRecord.phase != PhaseDragging) return;
  // Released over the selected atom, the selection stays.
  gPlayState.penReleased = 1;
  gGameRecord.phase = PhaseSelected;
  GameBoardTap(KLPenKind::Up, x, y);
  gPlayState.penReleased = 0;
}

// The board cursor: one step at a time, with the path preview following it.
void GameMoveCursor(int dx, int dy) {
  GameRecord& g = gGameRecord;
  GameCursor& cursor = gGameCursor;
  if (IsOnBoard(cursor.column, cursor.row)) CellStateAt(cursor.column, cursor.row) = kCellDirty;
  const int column = cursor.column + dx;
  const int row = cursor.row + dy;
  if (!IsOnBoard(column, row)) return;  // the cursor cell is still marked for redraw
  cursor.column = static_cast<int8_t>(column);
  cursor.row = static_cast<int8_t>(row);
  if ((g.phase == PhaseSelected || g.phase == PhaseDragging) && PathSearch(column, row) != kUnreachable) {
    g.destX = column;
    g.destY = row;
    PathTrace(column, row);
  }
  CellStateAt(column, row) = kCellDirty;
}
