// Reading and writing high-score tables as "saved" preferences records, scrambled in the store
// and checked against their integrity value when read back.
#include <cstdlib>
#include <cstring>

#include "core/kl_records.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"

namespace {

// The store keeps at most 8 chunks; a longer table would come back cut.
constexpr uint32_t kLargestRecord = kKLChunkSize * kKLMaxChunks;

// Names are not covered by the integrity value, so a stored table may hold names without
// their end mark; every name leaves the read with one.
void TerminateNames(KLHighscoreTable* table) {
  for (auto& name : table->lastNames) name[kKLHighscoreNameLength - 1] = 0;
  KLHighscoreEntry* entries = KLHighscoreEntries(table);
  for (int i = 0; i < table->count; ++i) entries[i].name[kKLHighscoreNameLength] = 0;
}

}  // namespace

KLStatus KLWriteHighscoreTable(KLHighscoreTable* table, uint16_t creator) {
  if (!table) return kKLFailed;
  const uint16_t size = KLHighscoreTableSize(table->count);
  if (size > kLargestRecord) return kKLFailed;
  KLScrambleHighscoreEntries(table);
  const KLStatus status = KLWritePreferences(creator, kKLSavedRecord, table, size, false);
  KLScrambleHighscoreEntries(table);
  return status;
}

KLStatus KLReadHighscoreTable(KLHighscoreTable* table, uint16_t creator) {
  if (!table) return kKLFailed;
  const uint16_t size = KLHighscoreTableSize(table->count);
  if (size > kLargestRecord) return kKLFailed;
  auto* scratch = static_cast<KLHighscoreTable*>(std::calloc(1, size));
  if (!scratch) return kKLFailed;
  // A stored record of another size is refused by the store without writing past `size`.
  KLStatus status = KLReadPreferences(creator, kKLSavedRecord, scratch, size, false);
  if (status == kKLOk && scratch->count != table->count) {
    // The stored count must describe the block it came in, or the entries would be walked
    // past its end.
    status = kKLHighscoreDamaged;
  }
  if (status == kKLOk) {
    KLScrambleHighscoreEntries(scratch);
    if (KLComputeHighscoreChecksum(scratch) != scratch->checksum) {
      status = kKLHighscoreDamaged;
    } else if (scratch->version != gKLApp.highscoreVersion || scratch->encoding < gKLApp.highscoreMinEncoding) {
      status = kKLHighscoreOldVersion;
    }
  }
  if (status == kKLOk) {
    TerminateNames(scratch);
    // The last position is not covered by the integrity value either; one outside the table
    // names no entry, so the scores are kept and the mark is dropped.
    if (scratch->lastPosition < -1 || scratch->lastPosition >= scratch->count) {
      scratch->lastPosition = -1;
    }
    std::memcpy(table, scratch, size);
  }
  std::free(scratch);
  return status;
}
