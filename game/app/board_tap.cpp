// A press, drag or release on the game screen: bomb and undo icons, then the board by phase.
#include "game/app/tap_areas.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

namespace {

constexpr TapArea kBombIcon = kBombTapArea;
constexpr TapArea kUndoIcon = kUndoTapArea;
constexpr TapArea kBoardArea = kBoardTapArea;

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

void GameBoardTap(int event, int x, int y) {
  GameRecord& g = gGameRecord;
  const int col = GameColumnOfPixel(x);
  const int row = GameRowOfPixel(y);
  if (g.bombs > 0 && kBombIcon.Contains(x, y) && event == kTapPress) {
    // A bomb while an atom travels would leave that atom off the board: it waits for arrival.
    if (g.phase == PhaseMoving) {
      gGameCalls.playSound(SoundInvalid, x);
      return;
    }
    GameUseBomb();
    g.phase = PhaseIdle;
    return;
  }
  if (kUndoIcon.Contains(x, y) && event == kTapPress) {
    if (gPlayState.undoAvailable) {
      gGameCalls.playSound(SoundSelect, x);
      GameUndo();
      gPlayState.redrawAll = 1;
    } else {
      gGameCalls.playSound(SoundInvalid, x);
    }
    return;
  }
  if (!kBoardArea.Contains(x, y)) return;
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
