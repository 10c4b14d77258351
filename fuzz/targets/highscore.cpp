// Fuzz target: a stored high-score record of any bytes read into one of the game's tables of
// five, every entry and name then read, a score inserted at every place and the table stored.
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/kl_app.h"
#include "fuzz/support/fuzz_platform.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"
#include "tests/support/app/test_app.h"

namespace {

constexpr uint16_t kEasyTable = 26672;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  if (gKLApp.highscoreVersion == 0) velbrin::test::ConfigureTestApp(&gKLApp);
  if (size > 0xFFFF) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  if (KLWritePreferences(kEasyTable, 1, bytes.data(), static_cast<uint16_t>(size), 0) < 0) return 0;
  KLHighscoreTable* table = KLCreateHighscoreTable(5, 0);
  if (!table) return 0;
  if (KLReadHighscoreTable(table, kEasyTable) == 0) {
    const KLHighscoreEntry* entries = KLHighscoreEntries(table);
    size_t characters = 0;
    for (int i = 0; i < table->count; ++i) characters += KLHighscoreName(entries[i]).size();
    for (const auto& name : table->lastNames) characters += std::char_traits<char16_t>::length(name);
    if (table->lastPosition >= 0) characters += KLHighscoreName(entries[table->lastPosition]).size();
    for (uint32_t score : {0u, 1u, entries[0].score, entries[4].score + 1, 0xFFFFFFFFu}) {
      KLInsertHighscore(table, score, u"Fuzzed name too long", score);
    }
    KLWriteHighscoreTable(table, kEasyTable);
    (void)characters;
  }
  KLFreeHighscoreTable(table);
  return 0;
}
