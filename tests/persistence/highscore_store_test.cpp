// High-score tables in the preferences store: round trips, scrambled storage, and stored
// tables that are refused (missing, wrong size, damaged, old version) leaving the table as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "persistence/highscore_table.h"
#include "persistence/preferences.h"
#include "platform/plat_registry.h"
#include "tests/persistence/highscore_fixture.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

constexpr uint16_t kEasy = 0x6830;
constexpr uint16_t kHard = 0x6831;
constexpr uint16_t kTimeTrial = 0x6832;

using velbrin::test::Table;

std::vector<uint8_t> Bytes(const KLHighscoreTable* table) {
  const auto* p = reinterpret_cast<const uint8_t*>(table);
  return {p, p + KLHighscoreTableSize(table->count)};
}

std::optional<std::vector<uint8_t>> StoredValue(const std::u16string& name) {
  for (const plat::RegValue& v : plat::RegListValues()) {
    if (v.name == name) return v.data;
  }
  return std::nullopt;
}

std::vector<uint8_t> StoredRecord(uint16_t creator) {
  return StoredValue(KLPreferenceValueName(creator, 1, 0)).value_or(std::vector<uint8_t>{});
}

void Store(uint16_t creator, std::vector<uint8_t> bytes) {
  ASSERT_EQ(KLWritePreferences(creator, 1, bytes.data(), static_cast<uint16_t>(bytes.size()), 0), 0);
}

class HighscoreStore : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    platform_.emplace(dir_);
    ASSERT_TRUE(platform_->started());
    velbrin::test::ConfigureTestApp(&gKLApp);  // highscoreVersion 2, minimum encoding 0
    const char16_t* key = u"Software\\Tarnquill\\Velbrin";
    std::memcpy(gKLContext.userKey, key, (std::char_traits<char16_t>::length(key) + 1) * 2);
  }
  void Restart() {
    platform_.reset();
    Start();
  }

  // The game's default table with a played score, a name with characters beyond ASCII and
  // an extra value, the way a finished game leaves it.
  Table PlayedTable() {
    Table table(KLCreateHighscoreTable(5, 0));
    EXPECT_EQ(KLResetHighscoreTable(table.get(), 900), 0);
    EXPECT_EQ(KLInsertHighscore(table.get(), 700, u"Zoë", 3), 2);
    table->lastPosition = 2;
    std::memcpy(table->lastNames[0], u"Zoë", 8);
    return table;
  }

  // A table that a refused read must leave alone.
  Table Untouched() {
    Table table(KLCreateHighscoreTable(5, 0));
    KLInsertHighscore(table.get(), 42, u"Mine", 0);
    return table;
  }

  TempDir dir_;
  std::optional<HeadlessPlatform> platform_;
};

// Names in the letters of every shipped language are stored as they were typed (UTF-16, as
// every build has stored them) and read back whole.
TEST_F(HighscoreStore, NamesInEveryShippedAlphabetComeBack) {
  const std::u16string names[] = {u"Jörg Weiß", u"Éloïse", u"Íñigo", u"Łucja Żak", u"Ёжик Гриша"};
  Table written(KLCreateHighscoreTable(5, 0));
  uint32_t score = 500;
  for (const std::u16string& name : names) ASSERT_GE(KLInsertHighscore(written.get(), score -= 10, name, 0), 0);
  ASSERT_EQ(KLWriteHighscoreTable(written.get(), kEasy), 0);
  Restart();
  Table read(KLCreateHighscoreTable(5, 0));
  ASSERT_EQ(KLReadHighscoreTable(read.get(), kEasy), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KLHighscoreName(KLHighscoreEntries(read.get())[i]), names[i]);
}

TEST_F(HighscoreStore, WriteThenReadGivesTheSameTable) {
  Table written = PlayedTable();
  const std::vector<uint8_t> clear = Bytes(written.get());
  ASSERT_EQ(KLWriteHighscoreTable(written.get(), kHard), 0);
  EXPECT_EQ(Bytes(written.get()), clear);  // the table in memory stays clear

  // One 224-byte value; the header as it stands, the entries scrambled.
  const std::vector<uint8_t> stored = StoredRecord(kHard);
  ASSERT_EQ(stored.size(), 224u);
  EXPECT_FALSE(StoredValue(u"h1-saved#1"));
  EXPECT_TRUE(std::equal(clear.begin(), clear.begin() + 64, stored.begin()));
  EXPECT_FALSE(std::equal(clear.begin() + 64, clear.end(), stored.begin() + 64));

  Restart();
  Table read(KLCreateHighscoreTable(5, 0));
  ASSERT_EQ(KLReadHighscoreTable(read.get(), kHard), 0);
  EXPECT_EQ(Bytes(read.get()), clear);
  EXPECT_EQ(KLHighscoreName(KLHighscoreEntries(read.get())[2]), u"Zoë");
  EXPECT_EQ(KLHighscoreEntries(read.get())[2].extra, 3u);
  EXPECT_EQ(read->lastPosition, 2);

  // A table of the first encoding is stored in the clear and reads back too.
  Table plain(KLCreateHighscoreTable(5, 0));
  ASSERT_EQ(KLInsertHighscore(plain.get(), 61, u"Quick", 0), 0);
  plain->lowerIsBetter = 1;
  ASSERT_EQ(KLWriteHighscoreTable(plain.get(), kEasy), 0);
  EXPECT_EQ(StoredRecord(kEasy), Bytes(plain.get()));
  Table back(KLCreateHighscoreTable(5, 0));
  ASSERT_EQ(KLReadHighscoreTable(back.get(), kEasy), 0);
  EXPECT_EQ(Bytes(back.get()), Bytes(plain.get()));
  EXPECT_EQ(back->lowerIsBetter, 1);  // the stored header is taken
}

TEST_F(HighscoreStore, OneChangedScoreByteIsDamage) {
  Table written = PlayedTable();
  ASSERT_EQ(KLWriteHighscoreTable(written.get(), kEasy), 0);
  const std::vector<uint8_t> stored = StoredRecord(kEasy);
  for (int entry = 0; entry < 5; ++entry) {
    for (int byte = 0; byte < 4; ++byte) {
      std::vector<uint8_t> edited = stored;
      edited[64 + 32 * entry + byte] ^= 0x01;
      Store(kEasy, edited);
      Table table = Untouched();
      const std::vector<uint8_t> before = Bytes(table.get());
      EXPECT_EQ(KLReadHighscoreTable(table.get(), kEasy), -13) << "entry " << entry << " byte " << byte;
      EXPECT_EQ(Bytes(table.get()), before);
    }
  }
  // The stored checksum itself edited.
  std::vector<uint8_t> edited = stored;
  edited[52] ^= 0x10;
  Store(kEasy, edited);
  Table table = Untouched();
  EXPECT_EQ(KLReadHighscoreTable(table.get(), kEasy), -13);
}

TEST_F(HighscoreStore, AnotherVersionIsRefused) {
  Table written = PlayedTable();
  written->version = 1;
  ASSERT_EQ(KLWriteHighscoreTable(written.get(), kEasy), 0);
  Table table = Untouched();
  const std::vector<uint8_t> before = Bytes(table.get());
  EXPECT_EQ(KLReadHighscoreTable(table.get(), kEasy), -14);
  EXPECT_EQ(Bytes(table.get()), before);

  // An encoding below the description's minimum is refused the same way.
  Table plain(KLCreateHighscoreTable(5, 0));
  KLInsertHighscore(plain.get(), 10, u"Old", 0);
  ASSERT_EQ(KLWriteHighscoreTable(plain.get(), kHard), 0);
  gKLApp.highscoreMinEncoding = 1;
  EXPECT_EQ(KLReadHighscoreTable(table.get(), kHard), -14);
  EXPECT_EQ(Bytes(table.get()), before);
  gKLApp.highscoreMinEncoding = 0;
  EXPECT_EQ(KLReadHighscoreTable(table.get(), kHard), 0);
}

TEST_F(HighscoreStore, MissingOrWrongSizedTablesAreRefused) {
  Table table = Untouched();
  const std::vector<uint8_t> before = Bytes(table.get());
  EXPECT_EQ(KLReadHighscoreTable(table.get(), kTimeTrial), -1);  // nothing stored yet
  EXPECT_EQ(Bytes(table.get()), before);

  // A stored table of 7 entries does not fit a table of 5, nor one of 3 a table of 5; both
  // are refused without a byte written past the 224-byte block (the sanitizer build checks).
  for (uint16_t count : {7, 3}) {
    Table other(KLCreateHighscoreTable(count, 0));
    ASSERT_EQ(KLResetHighscoreTable(other.get(), 900), -1);
    KLInsertHighscore(other.get(), 99, u"Other", 0);
    ASSERT_EQ(KLWriteHighscoreTable(other.get(), kTimeTrial), 0);
    EXPECT_EQ(KLReadHighscoreTable(table.get(), kTimeTrial), -1) << count;
    EXPECT_EQ(Bytes(table.get()), before) << count;
  }
}

TEST_F(HighscoreStore, AStoredCountThatDisagreesWithItsSizeIsDamage) {
  // A 224-byte record whose header claims 7 entries: its entries must not be walked as 7.
  Table written = PlayedTable();
  ASSERT_EQ(KLWriteHighscoreTable(written.get(), kEasy), 0);
  std::vector<uint8_t> edited = StoredRecord(kEasy);
  edited[0] = 7;
  Store(kEasy, edited);
  Table table = Untouched();
  const std::vector<uint8_t> before = Bytes(table.get());
  EXPECT_EQ(KLReadHighscoreTable(table.get(), kEasy), -13);
  EXPECT_EQ(Bytes(table.get()), before);
}

TEST_F(HighscoreStore, StoredNamesWithoutEndMarksAreEnded) {
  // Names are not covered by the checksum, so an edited store can hold names that fill
  // their whole field; the table read back has every name ended within its field.
  Table written = PlayedTable();
  written->encoding = 0;  // stored in the clear, so the names can be edited directly
  written->checksum = KLComputeHighscoreChecksum(written.get());
  ASSERT_EQ(KLWriteHighscoreTable(written.get(), kEasy), 0);
  std::vector<uint8_t> edited = StoredRecord(kEasy);
  std::fill(edited.begin() + 4, edited.begin() + 48, 'A');  // both last names
  for (int i = 0; i < 5; ++i) std::fill(edited.begin() + 64 + 32 * i + 4, edited.begin() + 64 + 32 * i + 28, 'B');
  Store(kEasy, edited);
  Table table(KLCreateHighscoreTable(5, 0));
  ASSERT_EQ(KLReadHighscoreTable(table.get(), kEasy), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(KLHighscoreName(KLHighscoreEntries(table.get())[i]),
              u"\u4242\u4242\u4242\u4242\u4242\u4242\u4242\u4242\u4242\u4242\u4242");
    EXPECT_EQ(KLHighscoreEntries(table.get())[i].name[11], 0);
  }
  for (const auto& name : table->lastNames) EXPECT_EQ(std::char_traits<char16_t>::length(name), 10u);
}

TEST_F(HighscoreStore, AStoredLastPositionOutsideTheTableIsDropped) {
  // The last position is not covered by the checksum either: one that names no entry is read
  // as none, and the scores stay.
  for (int16_t position : {int16_t{30000}, int16_t{5}, int16_t{-2}, int16_t{4}, int16_t{-1}}) {
    SCOPED_TRACE(position);
    Table written = PlayedTable();
    written->lastPosition = position;
    ASSERT_EQ(KLWriteHighscoreTable(written.get(), kEasy), 0);
    Table table(KLCreateHighscoreTable(5, 0));
    ASSERT_EQ(KLReadHighscoreTable(table.get(), kEasy), 0);
    EXPECT_EQ(table->lastPosition, position >= -1 && position < 5 ? position : -1);
    EXPECT_EQ(KLHighscoreEntries(table.get())[2].score, 700u);
  }
}

TEST_F(HighscoreStore, TablesTooLargeForTheStoreAreNotWritten) {
  // The store keeps 8 chunks of 2048 bytes; a table of 511 entries (16416 bytes) would come
  // back cut, so it is refused rather than reported written.
  Table big(KLCreateHighscoreTable(511, 0));
  EXPECT_EQ(KLWriteHighscoreTable(big.get(), kEasy), -1);
  EXPECT_FALSE(StoredValue(u"h0-saved#0"));
  EXPECT_EQ(KLReadHighscoreTable(big.get(), kEasy), -1);
  Table largest(KLCreateHighscoreTable(510, 0));
  KLInsertHighscore(largest.get(), 5, u"Five", 0);
  ASSERT_EQ(KLWriteHighscoreTable(largest.get(), kEasy), 0);
  Table back(KLCreateHighscoreTable(510, 0));
  ASSERT_EQ(KLReadHighscoreTable(back.get(), kEasy), 0);
  EXPECT_EQ(Bytes(back.get()), Bytes(largest.get()));
}

// kltool reads the three tables as the program does: one good, one damaged, one of an old
// version; the time-trial table is missing.
TEST_F(HighscoreStore, KltoolScoresShowsTablesAndWhyOthersWouldBeReset) {
  const std::string kltool = std::string(VELBRIN_BINARY_DIR) + "/kltool";
  if (!std::filesystem::exists(kltool)) GTEST_SKIP() << "kltool is not built (" << kltool << ")";
  Table good = PlayedTable();
  ASSERT_EQ(KLWriteHighscoreTable(good.get(), kEasy), 0);
  ASSERT_EQ(KLWriteHighscoreTable(good.get(), kHard), 0);
  std::vector<uint8_t> damaged = StoredRecord(kHard);
  damaged[64 + 32 * 3] ^= 0x04;
  Store(kHard, damaged);
  Table old = PlayedTable();
  old->version = 1;
  ASSERT_EQ(KLWriteHighscoreTable(old.get(), kTimeTrial), 0);
  const std::string command = kltool + " scores --config-dir " + dir_.File("config") + " 2>&1";
  auto run = [&] {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    return out;
  };
  std::string out = run();
  EXPECT_NE(out.find("easy (h0): version 2, encoding 1\n"
                     "  1  Pellmark          1000\n"
                     "  2  Dravitt            800\n"
                     "  3  Zo\xc3\xab                700\n"
                     "  4  Quillon            600\n"
                     "  5  Varnes             300\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("hard (h1): would be reset: damaged checksum\n"), std::string::npos) << out;
  EXPECT_NE(out.find("time trial (h2): would be reset: old version (version 1, this program keeps version 2)\n"),
            std::string::npos)
      << out;

  // A table of 4 entries where 5 are expected, and a table that is not there.
  Table four(KLCreateHighscoreTable(4, 0));
  ASSERT_EQ(KLWriteHighscoreTable(four.get(), kHard), 0);
  plat::RegKey key = 0;
  ASSERT_EQ(plat::RegOpenKey(plat::RegRoot::CurrentUser, gKLContext.userKey, &key), plat::ERROR_SUCCESS);
  plat::RegDeleteValue(key, u"h2-saved#0");
  plat::RegFlushKey(key);
  plat::RegCloseKey(key);
  out = run();
  EXPECT_NE(out.find("hard (h1): would be reset: wrong size (192 bytes stored, 224 expected)\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("time trial (h2): would be reset: missing\n"), std::string::npos) << out;
}

}  // namespace
