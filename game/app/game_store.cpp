// Storing and reading back the game in progress and the options.
#include "game/app/game_store.h"

#include "framework/kl_app.h"
#include "game/app/game_states.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "persistence/preferences.h"

namespace {

bool gStoreLoaded = false;

// The record's first word is its checksum; the checksum itself covers the bytes after it.
uint32_t RecordChecksum() { return KLComputeDataChecksum(&gGameRecord, sizeof gGameRecord); }

bool InGame(uint32_t state) { return state == StatePlaying || state == StatePaused; }

// A damaged saved game keeps nothing but its place: the score goes and it is not resumed.
void RefuseRecord(bool unsound) {
  // Values the rules cannot index with must not survive into any later use of the record.
  if (unsound) gGameRecord = GameRecord{};
  gGameRecord.score = 0;
  if (InGame(KLGetState())) {
    KLSetState(StateTitle);
    gGameCalls.musicForState(StateTitle);
  }
}

}  // namespace

void GameResetOptions() { gGameOptions = GameDefaultOptions(); }

void GameLoadAll() {
  if (KLReadDataFile(kGameRecordCreator, &gGameRecord, sizeof gGameRecord) < 0) {
    KLSetState(StateStartup);
  }
  const bool checksumMatches = RecordChecksum() == gGameRecord.checksum;
  const bool sound = GameRecordIsSound(gGameRecord);
  if (!checksumMatches || !sound) RefuseRecord(!sound);

  GameResetOptions();
  GameOptions stored{};
  if (KLReadPreferences(kGameOptionsCreator, 1, &stored, sizeof stored, 0) >= 0) {
    gGameOptions = stored;
    // The program writes only these values; anything else would give a game without colours.
    if (gGameOptions.gameType > GameTypeTimed) gGameOptions.gameType = GameTypeEasy;
    if (gGameOptions.moveSpeed > 2) gGameOptions.moveSpeed = kDefaultMoveSpeed;
  }
  GameCreateHighscoreTables();
  gStoreLoaded = true;
}

KLStatus GameSaveAll(bool all) {
  if (!gStoreLoaded) return kKLOk;
  gGameRecord.checksum = RecordChecksum();
  KLStatus status = KLWriteDataFile(kGameRecordCreator, &gGameRecord, sizeof gGameRecord);
  if (all) {
    const KLStatus options = KLWritePreferences(kGameOptionsCreator, 1, &gGameOptions, sizeof gGameOptions, 0);
    if (status >= 0) status = options;
    // The framework's records hold the current state, which belongs with the stored game.
    const KLStatus framework = KLSaveFrameworkRecords();
    if (status >= 0) status = framework;
  }
  return status;
}

bool GameReadRunningMark(uint8_t* mark) { return KLReadPreferences(kRunningMarkCreator, 1, mark, 1, 0) >= 0; }

KLStatus GameWriteRunningMark(uint8_t mark) { return KLWritePreferences(kRunningMarkCreator, 1, &mark, 1, 0); }

void GameResetStore() {
  gStoreLoaded = false;
  GameForgetHighscoreTables();
}
