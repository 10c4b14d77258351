// The game's three high-score tables: created and read at start, offered each final score,
// reset on request and written back at stop.
#include "framework/kl_alert.h"
#include "game/app/game_store.h"
#include "game/rules/game_record.h"
#include "persistence/highscore_table.h"

namespace {

constexpr uint16_t kAlertResetAsk = 1001;
constexpr uint16_t kAlertResetDone = 1002;
constexpr int16_t kAnswerYes = 0;

KLHighscoreTable* gTables[kGameTypeCount] = {};

uint16_t DefaultOf(int type) { return static_cast<uint16_t>(kHighscoreDefaultStrings + type); }

}  // namespace

KLHighscoreTable* GameHighscoreTable(uint32_t gameType) {
  return gameType < kGameTypeCount ? gTables[gameType] : nullptr;
}

void GameCreateHighscoreTables() {
  for (KLHighscoreTable*& table : gTables) {
    if (table) continue;  // a table kept from an earlier call is used as it is
    table = KLCreateHighscoreTable(kHighscoreEntries, 0);
    if (!table) return;  // out of memory: the tables made so far stay
  }
  for (int t = 0; t < kGameTypeCount; ++t) {
    // A missing, edited or old table becomes its default.
    if (KLReadHighscoreTable(gTables[t], GameHighscoreCreator(t)) != 0) KLResetHighscoreTable(gTables[t], DefaultOf(t));
  }
}

void GameStoreHighscoreTables() {
  for (int t = 0; t < kGameTypeCount; ++t) {
    if (!gTables[t]) continue;
    KLWriteHighscoreTable(gTables[t], GameHighscoreCreator(t));
    KLFreeHighscoreTable(gTables[t]);
    gTables[t] = nullptr;
  }
}

void GameResetHighScores() {
  if (KLAlert(kAlertResetAsk) != kAnswerYes) return;
  for (int t = 0; t < kGameTypeCount; ++t) {
    if (gTables[t]) KLResetHighscoreTable(gTables[t], DefaultOf(t));
  }
  KLAlert(kAlertResetDone);
}

void GameForgetHighscoreTables() {
  for (KLHighscoreTable*& table : gTables) {
    KLFreeHighscoreTable(table);
    table = nullptr;
  }
}
