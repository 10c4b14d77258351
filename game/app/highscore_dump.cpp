// The high-score tables in the scripted runner's dump: one line per entry that holds a score.
#include <string>

#include "game/app/game_dump.h"
#include "game/app/game_store.h"
#include "persistence/highscore_table.h"
#include "platform/utf.h"

void GameDumpHighscores(std::string& out) {
  for (uint32_t type = 0; type < kGameTypeCount; ++type) {
    const KLHighscoreTable* table = GameHighscoreTable(type);
    if (!table) continue;
    const KLHighscoreEntry* entries = KLHighscoreEntries(table);
    for (uint16_t place = 0; place < table->count && entries[place].score != 0; ++place) {
      out += "scores." + std::to_string(type) + "." + std::to_string(place) + "=" +
             std::to_string(entries[place].score) + " " +
             plat::ToUtf8(std::u16string(KLHighscoreName(entries[place]))) + "\n";
    }
  }
}
