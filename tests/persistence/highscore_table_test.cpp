// High-score tables in memory: where scores are placed and inserted, names, default strings
// and resetting a table to its default.
#include "persistence/highscore_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "platform/plat_resources.h"
#include "tests/persistence/highscore_fixture.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

using velbrin::test::Table;

// Plain copy of one table entry. The defaulted operator== lets a test compare a whole vector of
// entries in one EXPECT_EQ, with score, name and extra all taking part.
struct Entry {
  uint32_t score;
  std::u16string name;
  uint32_t extra;
  bool operator==(const Entry&) const = default;
};

// Copies table->count entries out, so the result stays as it was when the table changes later;
// InsertingPushesTheLastEntryOut relies on that to compare before and after. The table must not be
// null, as count is read without a check.
std::vector<Entry> Entries(const KLHighscoreTable* table) {
  std::vector<Entry> out;
  const KLHighscoreEntry* e = KLHighscoreEntries(table);
  for (int i = 0; i < table->count; ++i) out.push_back({e[i].score, std::u16string(KLHighscoreName(e[i])), e[i].extra});
  return out;
}

std::vector<uint32_t> Scores(const KLHighscoreTable* table) {
  std::vector<uint32_t> out;
  for (const Entry& e : Entries(table)) out.push_back(e.score);
  return out;
}

// A table holding these scores in this order, named A, B, C …
Table MakeTable(const std::vector<uint32_t>& scores, uint8_t lowerIsBetter) {
  // The scores are written straight into the block, not through KLInsertHighscore, so they keep
  // the order given and the checksum stays at the 0 it has on creation. A test that needs a valid
  // checksum has to compute it itself.
  Table table(KLCreateHighscoreTable(static_cast<uint16_t>(scores.size()), lowerIsBetter));
  KLHighscoreEntry* e = KLHighscoreEntries(table.get());
  for (size_t i = 0; i < scores.size(); ++i) {
    e[i].score = scores[i];
    // One character is enough for a name: the units after it are still zero from creation and end
    // the string.
    e[i].name[0] = static_cast<char16_t>(u'A' + i);
  }
  return table;
}

class HighscoreTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    velbrin::test::ConfigureTestApp(&gKLApp);  // highscoreVersion 2, as the game's description
  }
  // dir_ must stay declared before platform_: the platform is built from it, and members are
  // destroyed in reverse order, so the platform is gone before its directory object is.
  TempDir dir_;
  HeadlessPlatform platform_{dir_};
};

TEST_F(HighscoreTable, CreatedEmptyWithItsHeader) {
  Table table(KLCreateHighscoreTable(5, 0));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->count, 5);
  EXPECT_EQ(table->lastPosition, -1);
  EXPECT_EQ(table->lowerIsBetter, 0);
  EXPECT_EQ(table->checksum, 0u);
  EXPECT_EQ(table->version, 2);
  EXPECT_EQ(table->encoding, 0);
  // Everything else of the 224-byte block is zero.
  const auto* bytes = reinterpret_cast<const uint8_t*>(table.get());
  // The loop starts at 4 because count and lastPosition fill the first four bytes, and 5 and -1
  // are not zero.
  for (size_t i = 4; i < KLHighscoreTableSize(5); ++i) {
    if (i == 56) continue;  // the version
    EXPECT_EQ(bytes[i], 0) << "byte " << i;
  }
  // The header takes the room of two entries of 32 bytes: (5 + 2) * 32 = 224.
  EXPECT_EQ(KLHighscoreTableSize(5), 224);
  EXPECT_EQ(Table(KLCreateHighscoreTable(3, 1))->lowerIsBetter, 1);
}

// A count of 0 gives no table, and neither does one whose size overflows. The largest that fits is
// 2045: (2045 + 2) * 32 = 65504.
TEST_F(HighscoreTable, CountsWhoseBlockSizeFitsSixteenBits) {
  EXPECT_FALSE(Table(KLCreateHighscoreTable(0, 0)));
  EXPECT_TRUE(Table(KLCreateHighscoreTable(1, 0)));
  Table largest(KLCreateHighscoreTable(2045, 0));
  ASSERT_TRUE(largest);
  EXPECT_EQ(KLHighscoreTableSize(2045), 65504);
  // 2046 + 2 blocks of 32 bytes are 65536, which the 16-bit size cannot hold.
  EXPECT_FALSE(Table(KLCreateHighscoreTable(2046, 0)));
}

TEST_F(HighscoreTable, PositionsInAHigherIsBetterTable) {
  Table table = MakeTable({1000, 800, 600, 300, 200}, 0);
  struct Case {
    uint32_t score;
    int16_t position;
  };
  // The position is the index of the first entry the score beats, or -1 if it beats none. 201
  // beats just the 200 at index 4; 300 ties with index 3 and so lands below it at 4; 601 beats the
  // 600 at index 2; 200 merely ties with the last entry and gets no place.
  for (const Case& c : {Case{200, -1}, Case{199, -1}, Case{0, -1}, Case{201, 4}, Case{300, 4}, Case{600, 3},
                        Case{601, 2}, Case{1000, 1}, Case{1001, 0}, Case{0xFFFFFFFFu, 0}}) {
    EXPECT_EQ(KLGetHighscorePosition(table.get(), c.score), c.position) << c.score;
  }
}

TEST_F(HighscoreTable, InsertingPushesTheLastEntryOut) {
  Table table = MakeTable({1000, 800, 600, 300, 200}, 0);
  EXPECT_EQ(KLInsertHighscore(table.get(), 5000, u"Top", 9), 0);
  EXPECT_EQ(Scores(table.get()), (std::vector<uint32_t>{5000, 1000, 800, 600, 300}));
  EXPECT_EQ(Entries(table.get())[0], (Entry{5000, u"Top", 9}));
  EXPECT_EQ(Entries(table.get())[1].name, u"A");
  // Inserting brings the stored checksum up to date, so the caller need not compute it again.
  EXPECT_EQ(table->checksum, KLComputeHighscoreChecksum(table.get()));

  // A tie goes below the existing score; a score that does not qualify changes nothing.
  EXPECT_EQ(KLInsertHighscore(table.get(), 800, u"Tie", 0), 3);
  EXPECT_EQ(Scores(table.get()), (std::vector<uint32_t>{5000, 1000, 800, 800, 600}));
  EXPECT_EQ(Entries(table.get())[2].name, u"B");
  EXPECT_EQ(Entries(table.get())[3].name, u"Tie");
  const std::vector<Entry> before = Entries(table.get());
  // The table now ends in 600, so another 600 is a tie with the last entry and has no place below
  // it.
  EXPECT_EQ(KLInsertHighscore(table.get(), 600, u"No", 0), -1);
  EXPECT_EQ(Entries(table.get()), before);
}

TEST_F(HighscoreTable, LowerIsBetterIsTheMirror) {
  Table table = MakeTable({10, 20, 40, 70, 90}, 1);
  struct Case {
    uint32_t score;
    int16_t position;
  };
  // The same rule with the comparison turned round: 89 beats the 90 at index 4, 40 ties with index
  // 2 and goes to 3, and 9 beats everything. 90 ties with the last entry and is refused.
  for (const Case& c :
       {Case{90, -1}, Case{91, -1}, Case{89, 4}, Case{70, 4}, Case{40, 3}, Case{10, 1}, Case{9, 0}, Case{0, 0}}) {
    EXPECT_EQ(KLGetHighscorePosition(table.get(), c.score), c.position) << c.score;
  }
  EXPECT_EQ(KLInsertHighscore(table.get(), 15, u"Fast", 0), 1);
  EXPECT_EQ(Scores(table.get()), (std::vector<uint32_t>{10, 15, 20, 40, 70}));
}

TEST_F(HighscoreTable, AFreshTableFillsFromTheTop) {
  Table table(KLCreateHighscoreTable(5, 0));
  // Unused entries are ordinary entries with score 0, so in a higher-is-better table a score of 0
  // ties with all of them and does not qualify, while 1 goes to the top.
  EXPECT_EQ(KLGetHighscorePosition(table.get(), 0), -1);
  EXPECT_EQ(KLInsertHighscore(table.get(), 1, u"One", 0), 0);
  // The second 1 stays below the first but beats the empty entry after it. The 7 then pushes both
  // down, which is why "Two" is looked for at index 2.
  EXPECT_EQ(KLInsertHighscore(table.get(), 1, u"Two", 0), 1);
  EXPECT_EQ(KLInsertHighscore(table.get(), 7, u"Three", 0), 0);
  EXPECT_EQ(Scores(table.get()), (std::vector<uint32_t>{7, 1, 1, 0, 0}));
  EXPECT_EQ(Entries(table.get())[2].name, u"Two");

  // A table of one entry: only a better score replaces it.
  Table single(KLCreateHighscoreTable(1, 0));
  EXPECT_EQ(KLInsertHighscore(single.get(), 50, u"X", 0), 0);
  EXPECT_EQ(KLInsertHighscore(single.get(), 50, u"Y", 0), -1);
  EXPECT_EQ(KLInsertHighscore(single.get(), 51, u"Z", 0), 0);
  EXPECT_EQ(Entries(single.get())[0], (Entry{51, u"Z", 0}));
}

TEST_F(HighscoreTable, NamesAreCutToElevenCharacters) {
  Table table(KLCreateHighscoreTable(3, 0));
  // The name field has twelve units and the last is kept for the terminator, so of these fifteen
  // characters eleven remain.
  ASSERT_EQ(KLInsertHighscore(table.get(), 10, u"Abcdefghijklmno", 0), 0);
  const KLHighscoreEntry& entry = KLHighscoreEntries(table.get())[0];
  EXPECT_EQ(KLHighscoreName(entry), u"Abcdefghijk");
  EXPECT_EQ(entry.name[11], 0);
  // A shorter name replacing a longer one leaves none of the old characters behind.
  ASSERT_EQ(KLInsertHighscore(table.get(), 20, u"Bo", 0), 0);
  const KLHighscoreEntry& top = KLHighscoreEntries(table.get())[0];
  for (int i = 2; i < 12; ++i) EXPECT_EQ(top.name[i], 0) << i;
  ASSERT_EQ(KLInsertHighscore(table.get(), 30, u"", 0), 0);
  EXPECT_EQ(KLHighscoreName(KLHighscoreEntries(table.get())[0]), u"");
}

TEST_F(HighscoreTable, DefaultStrings) {
  // The first line is the number of entries, then comes one line per entry: name, score and an
  // optional extra, which is 0 when left out.
  plat::AddString(3000, u"2\nAb,10\nCd,5,7\n");
  Table table(KLGetDefaultHighscoreTable(3000));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->count, 2);
  EXPECT_EQ(table->lowerIsBetter, 0);
  EXPECT_EQ(table->checksum, 0u);  // computed when a table is reset from it
  EXPECT_EQ(Entries(table.get()), (std::vector<Entry>{{10, u"Ab", 0}, {5, u"Cd", 7}}));

  struct Case {
    std::u16string text;
    std::vector<Entry> entries;  // empty: no table
  };
  // In the third case 12x reads as 12, a score too large for 32 bits is held at 0xFFFFFFFF and the
  // extra -3 becomes 0. The last four give no table: their counts are zero, negative, not a
  // number, or above the 2045 entries a table can have.
  const std::vector<Case> cases = {
      // A string that runs out leaves the remaining entries empty.
      {u"3\nAb,10\n", {{10, u"Ab", 0}, {0, u"", 0}, {0, u"", 0}}},
      // Leading spaces and a sign on the count, empty lines skipped, no final line end.
      {u"  +2\n\nAb,10\n\nCd,5", {{10, u"Ab", 0}, {5, u"Cd", 0}}},
      // Long names are cut; digits end at the first other character; huge numbers are held.
      {u"2\nAbcdefghijklmnop,12x\nE,99999999999,-3\n", {{12, u"Abcdefghijk", 0}, {0xFFFFFFFFu, u"E", 0}}},
      {u"1\nÅsa Öberg,42,4000000000\n", {{42, u"Åsa Öberg", 4000000000u}}},
      {u"0\nAb,10\n", {}},
      {u"-1\nAb,10\n", {}},
      {u"x\n", {}},
      {u"99999\n", {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A separate id per case, 3001 to 3008, keeps one case from reading the string of another.
    plat::AddString(static_cast<uint16_t>(3001 + i), cases[i].text);
    Table parsed(KLGetDefaultHighscoreTable(static_cast<uint16_t>(3001 + i)));
    if (cases[i].entries.empty()) {
      EXPECT_FALSE(parsed) << "case " << i;
    } else {
      ASSERT_TRUE(parsed) << "case " << i;
      EXPECT_EQ(Entries(parsed.get()), cases[i].entries) << "case " << i;
    }
  }
  EXPECT_FALSE(Table(KLGetDefaultHighscoreTable(3999)));  // no such string
}

TEST_F(HighscoreTable, DefaultStringsAreReadUpTo256Units) {
  // The 256th unit ends the string: the second entry's score is cut to its first digit.
  std::u16string text = u"2\nAb,10\n";
  // The text so far has 8 units, so 256 - 8 - 4 = 244 line ends bring it to 252. "Cd,5" then fills
  // units 252 to 255, and 432 falls outside the part that is read. The padding does no harm
  // because empty lines are skipped.
  text += std::u16string(256 - text.size() - 4, u'\n');
  text += u"Cd,5432\n";
  ASSERT_EQ(text[255], u'5');
  plat::AddString(3100, text);
  Table table(KLGetDefaultHighscoreTable(3100));
  ASSERT_TRUE(table);
  EXPECT_EQ(Entries(table.get()), (std::vector<Entry>{{10, u"Ab", 0}, {5, u"Cd", 0}}));
}

TEST_F(HighscoreTable, TheGameDefaults) {
  const std::vector<Entry> expected = {
      {1000, u"Pellmark", 0}, {800, u"Dravitt", 0}, {600, u"Quillon", 0}, {300, u"Varnes", 0}, {200, u"Selbor", 0}};
  for (uint16_t id : {900, 901, 902}) {
    Table table(KLGetDefaultHighscoreTable(id));
    ASSERT_TRUE(table) << id;
    EXPECT_EQ(Entries(table.get()), expected) << id;
  }
}

TEST_F(HighscoreTable, ResetFillsTheEntriesAndKeepsTheRest) {
  Table table(KLCreateHighscoreTable(5, 1));
  // These fields are set to values that creation does not give, so the checks below can tell a
  // field that reset keeps from one it writes: lastPosition, lastNames and lowerIsBetter stay,
  // version goes from 1 to 2 and encoding from 0 to 1.
  table->lastPosition = 3;
  // Eight bytes are the three characters and the terminator, two bytes each.
  std::memcpy(table->lastNames[1], u"Mia", 8);
  table->version = 1;
  KLInsertHighscore(table.get(), 5, u"Old", 0);
  ASSERT_EQ(KLResetHighscoreTable(table.get(), 900), 0);
  EXPECT_EQ(Scores(table.get()), (std::vector<uint32_t>{1000, 800, 600, 300, 200}));
  EXPECT_EQ(table->version, 2);
  EXPECT_EQ(table->encoding, 1);
  EXPECT_EQ(table->checksum, KLComputeHighscoreChecksum(table.get()));
  EXPECT_EQ(table->lowerIsBetter, 1);
  EXPECT_EQ(table->lastPosition, 3);
  EXPECT_EQ(std::u16string(table->lastNames[1]), u"Mia");
}

TEST_F(HighscoreTable, AFailedResetLeavesTheTableAsItWas) {
  Table table = MakeTable({30, 20, 10}, 0);
  // MakeTable leaves the checksum at 0, so it is filled in here; a failed reset that cleared or
  // recomputed it wrongly would then show in the byte comparison.
  table->checksum = KLComputeHighscoreChecksum(table.get());
  std::vector<uint8_t> before(KLHighscoreTableSize(3));
  std::memcpy(before.data(), table.get(), before.size());
  const auto unchanged = [&] { return std::memcmp(before.data(), table.get(), before.size()) == 0; };
  // The two failures have their own codes: -1 when the default's entry count differs from the
  // table's, here 5 against 3, and -5 when the string gives no table at all, because it is absent
  // or does not start with a usable count.
  EXPECT_EQ(KLResetHighscoreTable(table.get(), 900), -1);  // the default holds 5 entries
  EXPECT_TRUE(unchanged());
  EXPECT_EQ(KLResetHighscoreTable(table.get(), 3999), -5);  // no such string
  EXPECT_TRUE(unchanged());
  plat::AddString(3001, u"zero\n");
  EXPECT_EQ(KLResetHighscoreTable(table.get(), 3001), -5);
  EXPECT_TRUE(unchanged());
}

}  // namespace
