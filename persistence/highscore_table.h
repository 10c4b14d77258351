// High-score tables: one block holding a 64-byte header and 32-byte entries, which is also
// the record stored in the preferences store (entries scrambled there).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/kl_types.h"

inline constexpr int kKLHighscoreNameLength = 11;  // characters of a name, without the end mark
inline constexpr int kKLHighscoreLastNameSlots = 2;
// The block size (count + 2) × 32 is held in 16 bits: 2047 × 32 is the largest that fits.
inline constexpr uint16_t kKLHighscoreMaxCount = 2045;
// Default strings are read up to this many UTF-16 units.
inline constexpr size_t kKLHighscoreDefaultLength = 256;

// One entry, 32 bytes: score 0 marks an empty entry.
struct KLHighscoreEntry {
  uint32_t score;
  char16_t name[kKLHighscoreNameLength + 1];  // zero-terminated
  uint32_t extra;                             // attached by the game; this game stores 0
};

// The header at the start of the block; `count` entries follow it directly.
struct KLHighscoreTable {
  uint16_t count;
  int16_t lastPosition;  // of the last score entered through the name dialog; -1 when created
  char16_t lastNames[kKLHighscoreLastNameSlots][kKLHighscoreNameLength];  // zero-terminated
  uint8_t lowerIsBetter;                                                  // 0: higher scores come first
  uint8_t reserved0[3];
  uint32_t checksum;  // KLComputeHighscoreChecksum of the entries
  uint8_t version;    // highscoreVersion of the application description
  uint8_t encoding;   // 0: product checksum, stored clear; 1: folded checksum, stored scrambled
  uint8_t reserved1[6];
};

// The block is stored as it stands in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(KLHighscoreEntry) == 32);
static_assert(offsetof(KLHighscoreEntry, name) == 4);
static_assert(offsetof(KLHighscoreEntry, extra) == 28);
static_assert(sizeof(KLHighscoreTable) == 64);
static_assert(offsetof(KLHighscoreTable, lastPosition) == 2);
static_assert(offsetof(KLHighscoreTable, lastNames) == 4);
static_assert(offsetof(KLHighscoreTable, lowerIsBetter) == 48);
static_assert(offsetof(KLHighscoreTable, checksum) == 52);
static_assert(offsetof(KLHighscoreTable, version) == 56);
static_assert(offsetof(KLHighscoreTable, encoding) == 57);

// The entries of a table, the best first.
KLHighscoreEntry* KLHighscoreEntries(KLHighscoreTable* table);
const KLHighscoreEntry* KLHighscoreEntries(const KLHighscoreTable* table);
// (count + 2) × 32: the size of the block and of its stored record.
uint16_t KLHighscoreTableSize(uint16_t count);
// The name of an entry up to its end mark, at most 11 characters.
std::u16string_view KLHighscoreName(const KLHighscoreEntry& entry);

// A zero-filled table of count entries (1 … 2045); none when the count is out of range or
// memory runs out.
KLHighscoreTable* KLCreateHighscoreTable(uint16_t count, bool lowerIsBetter);
KLStatus KLFreeHighscoreTable(KLHighscoreTable* table);

// The position a score would take (a score equal to one in the table goes below it), or -1.
int16_t KLGetHighscorePosition(const KLHighscoreTable* table, uint32_t score);
// Inserts the score with the name (cut to 11 characters); the position taken, or -1.
int16_t KLInsertHighscore(KLHighscoreTable* table, uint32_t score, std::u16string_view name, uint32_t extra);

// A new table from a default string resource ("count\nname,score[,extra]\n…"), or none.
KLHighscoreTable* KLGetDefaultHighscoreTable(uint16_t stringId);
// Fills the table's entries from its default: 0, -1 (another count) or -5 (no default).
KLStatus KLResetHighscoreTable(KLHighscoreTable* table, uint16_t stringId);

uint32_t KLComputeHighscoreChecksum(const KLHighscoreTable* table);
// Scrambles or unscrambles the entries of an encoding-1 table in place (its own inverse).
void KLScrambleHighscoreEntries(KLHighscoreTable* table);

// 0, or -1 (store failure or a stored table of another size), -13 (damaged), -14 (another
// version); on failure the table is left as it was.
KLStatus KLReadHighscoreTable(KLHighscoreTable* table, uint16_t creator);
// Stores the table (scrambled); the table in memory stays clear.
KLStatus KLWriteHighscoreTable(KLHighscoreTable* table, uint16_t creator);

// Draws the entries up to the first empty one, one line each: place number centred on placeX
// (left out when placeX < 0), name left-aligned at nameX, score right-aligned at scoreX.
KLStatus KLDrawHighscoreTable(const KLHighscoreTable* table, int16_t placeX, int16_t nameX, int16_t scoreX,
                              int16_t topY, int16_t lineHeight, uint16_t colourIndex);

// base^exponent mod modulus by square and multiply, every product exact (modulus > 0).
uint32_t KLHighscorePowerMod(uint32_t base, uint32_t exponent, uint32_t modulus);
