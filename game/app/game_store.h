// What the game stores and reads back: the game in progress, the options, the running mark
// and one high-score table per game type.
#pragma once

#include <cstdint>

#include "core/kl_types.h"
#include "game/rules/game_record.h"

struct KLHighscoreTable;

// Store ids: the game record's data file, the options, the running mark and the tables.
inline constexpr uint16_t kGameRecordCreator = 0x6761;   // "ga"
inline constexpr uint16_t kGameOptionsCreator = 0x7072;  // "pr"
inline constexpr uint16_t kRunningMarkCreator = 0x3240;
inline constexpr uint16_t kHighscoreCreatorBase = 0x6830;  // "h0", "h1", "h2"
inline constexpr uint16_t kHighscoreDefaultStrings = 900;  // 900 + game type
inline constexpr uint16_t kHighscoreEntries = 5;
inline constexpr uint16_t kNameEntryTemplate = 6120;

// The store id of a game type's table.
constexpr uint16_t GameHighscoreCreator(uint32_t gameType) {
  return static_cast<uint16_t>(kHighscoreCreatorBase + gameType);
}

// Reads the game record, the options and the tables. A record that fails its checksum or
// holds values the rules cannot work with is not resumed: its score is zeroed and a game
// found in progress gives way to the title.
void GameLoadAll();
// Stores the game record; with all, the options and the framework's own records too.
// Nothing is stored before GameLoadAll has run. The first failing store's status, or 0.
KLStatus GameSaveAll(bool all);
void GameResetOptions();

// Creates the three tables and reads each from the store, resetting a missing or damaged one
// from its default.
void GameCreateHighscoreTables();
// Writes every table back and frees it.
void GameStoreHighscoreTables();
// Offers the game record's score to the table of the selected game type (asking for a name
// when it earns a place) and stores that table.
void GameEnterHighScore();
// Asks, and on Yes puts all three tables back to their defaults.
void GameResetHighScores();
// The table of a game type, or none (tables not created, or type out of range).
KLHighscoreTable* GameHighscoreTable(uint32_t gameType);

// The running mark: 1 while the program runs, 0 after a clean stop. Read gives false when no
// mark is stored.
bool GameReadRunningMark(uint8_t* mark);
KLStatus GameWriteRunningMark(uint8_t mark);

// Forgets the tables and the loaded flag (tests start each case from there).
void GameResetStore();
void GameForgetHighscoreTables();
