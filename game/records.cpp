// The process-wide records of the rules and their reset.
#include "game/game_record.h"

// Holds the rules' shared state; GameResetRecords assigns again the values these start with, so a
// global added here needs a line there too.
GameRecord gGameRecord;
GameOptions gGameOptions = GameDefaultOptions();
PlayState gPlayState;
GameCursor gGameCursor;
uint32_t gClockTickSecond;

GameOptions GameDefaultOptions() {
  GameOptions options{};
  options.moveSpeed = kDefaultMoveSpeed;
  return options;
}

void GameResetRecords() {
  gGameRecord = GameRecord{};
  gGameOptions = GameDefaultOptions();
  gPlayState = PlayState{};
  gGameCursor = GameCursor{};
  gClockTickSecond = 0;
}
