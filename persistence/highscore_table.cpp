// High-score tables in memory: creating and freeing the block, finding a score's place and
// inserting it.
#include "persistence/highscore_table.h"

#include <cstdlib>
#include <cstring>

#include "core/kl_records.h"

namespace {

// "Better" is greater in a higher-is-better table and smaller otherwise.
bool Better(const KLHighscoreTable* table, uint32_t a, uint32_t b) { return table->lowerIsBetter ? a < b : a > b; }

}  // namespace

KLHighscoreEntry* KLHighscoreEntries(KLHighscoreTable* table) {
  return reinterpret_cast<KLHighscoreEntry*>(reinterpret_cast<uint8_t*>(table) + sizeof(KLHighscoreTable));
}

const KLHighscoreEntry* KLHighscoreEntries(const KLHighscoreTable* table) {
  return reinterpret_cast<const KLHighscoreEntry*>(reinterpret_cast<const uint8_t*>(table) + sizeof(KLHighscoreTable));
}

uint16_t KLHighscoreTableSize(uint16_t count) { return static_cast<uint16_t>((count + 2u) * sizeof(KLHighscoreEntry)); }

std::u16string_view KLHighscoreName(const KLHighscoreEntry& entry) {
  size_t length = 0;
  while (length < kKLHighscoreNameLength && entry.name[length] != 0) ++length;
  return {entry.name, length};
}

KLHighscoreTable* KLCreateHighscoreTable(uint16_t count, bool lowerIsBetter) {
  if (count < 1 || count > kKLHighscoreMaxCount) return nullptr;
  // calloc: a failed allocation is a status, never an exception, and the block starts zeroed.
  auto* table = static_cast<KLHighscoreTable*>(std::calloc(1, KLHighscoreTableSize(count)));
  if (!table) return nullptr;
  table->count = count;
  table->lastPosition = -1;
  table->lowerIsBetter = lowerIsBetter ? 1 : 0;
  table->version = gKLApp.highscoreVersion;
  table->encoding = 0;
  return table;
}

KLStatus KLFreeHighscoreTable(KLHighscoreTable* table) {
  std::free(table);
  return kKLOk;
}

int16_t KLGetHighscorePosition(const KLHighscoreTable* table, uint32_t score) {
  if (!table || table->count < 1) return -1;
  const KLHighscoreEntry* entries = KLHighscoreEntries(table);
  // A score equal to the last one does not qualify, and ties never displace.
  if (!Better(table, score, entries[table->count - 1].score)) return -1;
  for (int i = table->count - 2; i >= 0; --i) {
    if (!Better(table, score, entries[i].score)) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

int16_t KLInsertHighscore(KLHighscoreTable* table, uint32_t score, std::u16string_view name, uint32_t extra) {
  const int16_t position = KLGetHighscorePosition(table, score);
  if (position < 0) return -1;
  KLHighscoreEntry* entries = KLHighscoreEntries(table);
  // The last entry drops out.
  std::memmove(&entries[position + 1], &entries[position],
               static_cast<size_t>(table->count - 1 - position) * sizeof(KLHighscoreEntry));
  KLHighscoreEntry& entry = entries[position];
  entry.score = score;
  entry.extra = extra;
  table->checksum = KLComputeHighscoreChecksum(table);
  std::memset(entry.name, 0, sizeof entry.name);
  for (size_t i = 0; i < name.size() && i < kKLHighscoreNameLength && name[i] != 0; ++i) entry.name[i] = name[i];
  return position;
}
