// A finished game's score offered to the high-score table of the selected game type.
#include "framework/kl_highscore_entry.h"
#include "game/app/game_store.h"
#include "game/rules/game_record.h"
#include "persistence/highscore_table.h"

void GameEnterHighScore() {
  // The options' type decides, so a type changed during the game sends its score there.
  const uint32_t type = gGameOptions.gameType;
  KLHighscoreTable* table = GameHighscoreTable(type);
  if (!table) return;
  const uint32_t score = gGameRecord.score > 0 ? static_cast<uint32_t>(gGameRecord.score) : 0;
  KLEnterHighscore(table, score, kNameEntryTemplate, 1, 0, 0);
  // Closing the program while the name is asked for stores and frees the tables under the
  // dialog; then there is nothing left to write here.
  table = GameHighscoreTable(type);
  if (!table) return;
  KLWriteHighscoreTable(table, GameHighscoreCreator(type));
}
