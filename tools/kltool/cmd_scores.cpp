// kltool scores: reads the game's three high-score tables as the program does and prints
// them, or says why the program would reset each one to its default.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/app/app_callbacks.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"
#include "platform/plat_registry.h"
#include "platform/plat_resources.h"
#include "platform/utf.h"
#include "tools/kltool/command.h"

namespace {

struct GameTable {
  const char* gameType;
  uint16_t creator;
};
constexpr GameTable kTables[] = {{"easy", 0x6830}, {"hard", 0x6831}, {"time trial", 0x6832}};
constexpr uint16_t kEntries = 5;

// The per-user key path, as the main window loads it at start-up.
void LoadUserKey() {
  const std::u16string_view path = plat::LoadString(gKLApp.userKeyStringId);
  const size_t n = std::min<size_t>(path.size(), std::size(gKLContext.userKey) - 1);
  std::copy_n(path.data(), n, gKLContext.userKey);
  gKLContext.userKey[n] = 0;
}

// The bytes stored for a "saved" record: -1 when chunk 0 is missing.
long StoredSize(uint16_t creator) {
  long size = -1;
  for (int k = 0; k < kKLMaxChunks; ++k) {
    const std::u16string name = KLPreferenceValueName(creator, 1, k);
    for (const plat::RegValue& v : plat::RegListValues()) {
      if (v.key == gKLContext.userKey && v.name == name) size = std::max(size, 0L) + static_cast<long>(v.data.size());
    }
  }
  return size;
}

std::string WhyReset(KLStatus status, uint16_t creator) {
  char text[160];
  const uint16_t expected = KLHighscoreTableSize(kEntries);
  if (status == kKLHighscoreDamaged || status == kKLHighscoreOldVersion) {
    // The header is stored in the clear; only the entries are scrambled.
    KLHighscoreTable header{};
    std::vector<uint8_t> raw(expected);
    KLReadPreferences(creator, kKLSavedRecord, raw.data(), expected, false);
    std::copy_n(raw.data(), sizeof header, reinterpret_cast<uint8_t*>(&header));
    if (status == kKLHighscoreDamaged && header.count != kEntries) {
      std::snprintf(text, sizeof text, "damaged (its count says %u entries, its size holds %u)", header.count,
                    kEntries);
    } else if (status == kKLHighscoreDamaged) {
      std::snprintf(text, sizeof text, "damaged checksum");
    } else if (header.version != gKLApp.highscoreVersion) {
      std::snprintf(text, sizeof text, "old version (version %u, this program keeps version %u)", header.version,
                    gKLApp.highscoreVersion);
    } else {
      std::snprintf(text, sizeof text, "old version (encoding %u, at least %u needed)", header.encoding,
                    gKLApp.highscoreMinEncoding);
    }
    return text;
  }
  const long stored = StoredSize(creator);
  if (stored < 0) return "missing";
  if (stored != expected) {
    std::snprintf(text, sizeof text, "wrong size (%ld bytes stored, %u expected)", stored, expected);
    return text;
  }
  return "the store cannot be read";
}

int Run(const std::vector<std::string>& given) {
  plat::Options options;
  const kltool::Arguments parsed = kltool::ParseArguments("scores", given, kltool::PlatformOptions(&options));
  if (parsed.status) return *parsed.status;
  if (!parsed.positional.empty()) {
    std::fprintf(stderr, "kltool scores: unexpected '%s'\n", parsed.positional[0].c_str());
    return 2;
  }
  if (!kltool::StartHeadlessPlatform(options)) return 1;
  if (!plat::SettingsFileUsable()) return 1;  // what is wrong with it has been said
  // No main window is made here, so the description and the key path are set up by hand.
  if (AppConfigure(&gKLApp) < 0) {
    std::fprintf(stderr, "kltool scores: the game's description is not available\n");
    return 1;
  }
  LoadUserKey();
  for (const GameTable& game : kTables) {
    KLHighscoreTable* table = KLCreateHighscoreTable(kEntries, false);
    if (!table) {
      std::fprintf(stderr, "kltool scores: out of memory\n");
      return 1;
    }
    std::printf("%s (%c%c):", game.gameType, game.creator >> 8, game.creator & 0xFF);
    const KLStatus status = KLReadHighscoreTable(table, game.creator);
    if (status == kKLOk) {
      std::printf(" version %u, encoding %u\n", table->version, table->encoding);
      const KLHighscoreEntry* entries = KLHighscoreEntries(table);
      for (int i = 0; i < table->count; ++i) {
        // Padded by characters, not by the bytes of their UTF-8 form.
        const std::u16string_view name = KLHighscoreName(entries[i]);
        const std::string padding(kKLHighscoreNameLength - name.size(), ' ');
        std::printf("  %d  %s%s %10u\n", i + 1, plat::ToUtf8(name).c_str(), padding.c_str(), entries[i].score);
      }
    } else {
      std::printf(" would be reset: %s\n", WhyReset(status, game.creator).c_str());
    }
    KLFreeHighscoreTable(table);
  }
  return 0;
}

}  // namespace

KLTOOL_COMMAND("scores", "scores [--config-dir D]       the three high-score tables, or why each would be reset", Run);
