// The one-step undo: a copy of the record taken when a move starts.
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

void GameSaveUndo() {
  gPlayState.undoCopy = gGameRecord;
  gPlayState.undoAvailable = 1;
}

void GameUndo() {
  // Only a sound record is put back, as only a sound one is resumed from the store.
  if (gPlayState.undoAvailable && !GameRecordIsSound(gPlayState.undoCopy)) gPlayState.undoAvailable = 0;
  if (gPlayState.undoAvailable) {
    gGameRecord = gPlayState.undoCopy;
    gGameRecord.lastSpawnTime = gGameRecord.prevSpawnTime;
    gGameRecord.phase = PhaseIdle;
    gPlayState.undoAvailable = 0;
    gGameCalls.drawScorePanel();
    gPlayState.redrawAll = 1;
    gPlayState.bombsDirty = 1;
    gPlayState.hudDirty = 1;
  }
  // The copy also holds the clock as it stood when the move began.
  if (gGameRecord.gameType == GameTypeTimed) GameClockRestart();
}
