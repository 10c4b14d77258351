// The process-wide records of the rules and their reset.
#include "game/rules/game_record.h"

GameRecord gGameRecord;
constinit GameOptions gGameOptions = GameDefaultOptions();
PlayState gPlayState;
GameCursor gGameCursor;
uint32_t gClockTickSecond;

void GameResetRecords() {
  gGameRecord = GameRecord{};
  gGameOptions = GameDefaultOptions();
  gPlayState = PlayState{};
  gGameCursor = GameCursor{};
  gClockTickSecond = 0;
}
