// The high-score integrity value and the scrambling of stored entries.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/kl_app.h"
#include "persistence/highscore_table.h"
#include "tests/persistence/highscore_fixture.h"
#include "tests/support/app/test_app.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

using velbrin::test::Table;

// base^exponent mod m by one multiplication per step of the exponent.
uint32_t RepeatedProduct(uint32_t base, uint32_t exponent, uint32_t m) {
  uint64_t result = 1 % m;
  for (uint32_t i = 0; i < exponent; ++i) result = result * (base % m) % m;
  return static_cast<uint32_t>(result);
}

Table DefaultTable(uint8_t encoding) {
  Table table(KLCreateHighscoreTable(5, 0));
  KLHighscoreEntry* e = KLHighscoreEntries(table.get());
  const uint32_t scores[5] = {1000, 800, 600, 300, 200};
  const char16_t* names[5] = {u"Pellmark", u"Dravitt", u"Quillon", u"Varnes", u"Selbor"};
  for (int i = 0; i < 5; ++i) {
    e[i].score = scores[i];
    std::memcpy(e[i].name, names[i], std::char_traits<char16_t>::length(names[i]) * 2);
  }
  table->encoding = encoding;
  table->checksum = KLComputeHighscoreChecksum(table.get());
  return table;
}

std::vector<uint8_t> Bytes(const KLHighscoreTable* table) {
  const auto* p = reinterpret_cast<const uint8_t*>(table);
  return {p, p + KLHighscoreTableSize(table->count)};
}

TEST(HighscoreChecksum, PowerAgreesWithRepeatedProducts) {
  struct Case {
    uint32_t base, exponent, modulus;
  };
  // Moduli near 2^32 make every product of two residues overflow 32 bits.
  for (const Case& c :
       {Case{2, 10, 1000000007u}, Case{0xDEADBEEFu, 65537, 4294967291u}, Case{4294967290u, 77777, 4294967291u},
        Case{0xFFFFFFFFu, 100003, 0xFFFFFFFFu}, Case{123456789u, 99991, 0x80000001u}, Case{0, 5, 97}, Case{0, 0, 97},
        Case{12345, 0, 97}, Case{98, 3, 97}, Case{7, 1234, 1}}) {
    EXPECT_EQ(KLHighscorePowerMod(c.base, c.exponent, c.modulus), RepeatedProduct(c.base, c.exponent, c.modulus))
        << c.base << "^" << c.exponent << " mod " << c.modulus;
  }
  // Fermat: a^(p-1) = 1 mod p for the prime 2^32 - 5, with a 32-bit exponent.
  EXPECT_EQ(KLHighscorePowerMod(3, 4294967290u, 4294967291u), 1u);
  EXPECT_EQ(KLHighscorePowerMod(0xABCDEF01u, 4294967290u, 4294967291u), 1u);
}

class HighscoreIntegrity : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform_.started());
    velbrin::test::ConfigureTestApp(&gKLApp);
  }
  TempDir dir_;
  HeadlessPlatform platform_{dir_};
};

TEST_F(HighscoreIntegrity, ChecksumCoversScoresOnly) {
  for (uint8_t encoding : {0, 1}) {
    Table table = DefaultTable(encoding);
    const uint32_t sum = table->checksum;
    KLHighscoreEntry* e = KLHighscoreEntries(table.get());
    // Names and extra values are not covered.
    e[2].name[0] = u'Z';
    e[4].extra = 77;
    EXPECT_EQ(KLComputeHighscoreChecksum(table.get()), sum) << int(encoding);
    // The scores and their order are.
    e[4].score += 1;
    EXPECT_NE(KLComputeHighscoreChecksum(table.get()), sum) << int(encoding);
    e[4].score -= 1;
    std::swap(e[1].score, e[2].score);
    EXPECT_NE(KLComputeHighscoreChecksum(table.get()), sum) << int(encoding);
    std::swap(e[1].score, e[2].score);
    EXPECT_EQ(KLComputeHighscoreChecksum(table.get()), sum) << int(encoding);
  }
  // The two encodings give different values for the same scores.
  EXPECT_NE(DefaultTable(0)->checksum, DefaultTable(1)->checksum);
}

TEST_F(HighscoreIntegrity, SecondEncodingSeesEveryScoreByte) {
  // The product of the first encoding keeps only low bits of a product, so an even score
  // hides high bits of what came before; the folded second one, which the game stores,
  // sees a change in any byte of any score.
  Table table = DefaultTable(1);
  const uint32_t sum = table->checksum;
  KLHighscoreEntry* e = KLHighscoreEntries(table.get());
  for (int i = 0; i < 5; ++i) {
    for (int byte = 0; byte < 4; ++byte) {
      for (uint32_t flip : {0x01u, 0x80u, 0xFFu}) {
        const uint32_t saved = e[i].score;
        e[i].score ^= flip << (8 * byte);
        EXPECT_NE(KLComputeHighscoreChecksum(table.get()), sum)
            << "entry " << i << " byte " << byte << " flip " << flip;
        e[i].score = saved;
      }
    }
  }
}

TEST_F(HighscoreIntegrity, ZeroScoresCountAsOne) {
  // An empty entry (score 0) and a score of 1 are the same to the checksum, in both encodings.
  for (uint8_t encoding : {0, 1}) {
    Table a(KLCreateHighscoreTable(3, 0));
    Table b(KLCreateHighscoreTable(3, 0));
    a->encoding = b->encoding = encoding;
    KLHighscoreEntries(a.get())[0].score = 9;
    KLHighscoreEntries(b.get())[0].score = 9;
    KLHighscoreEntries(b.get())[2].score = 1;
    EXPECT_EQ(KLComputeHighscoreChecksum(a.get()), KLComputeHighscoreChecksum(b.get())) << int(encoding);
  }
}

TEST_F(HighscoreIntegrity, ScramblingIsItsOwnInverse) {
  Table table = DefaultTable(1);
  const std::vector<uint8_t> clear = Bytes(table.get());
  KLScrambleHighscoreEntries(table.get());
  const std::vector<uint8_t> scrambled = Bytes(table.get());
  // The header stays; the entries change (a name's characters among them).
  EXPECT_TRUE(std::equal(clear.begin(), clear.begin() + 64, scrambled.begin()));
  int changed = 0;
  for (size_t i = 64; i < clear.size(); ++i) changed += clear[i] != scrambled[i];
  EXPECT_GT(changed, 150);
  KLScrambleHighscoreEntries(table.get());
  EXPECT_EQ(Bytes(table.get()), clear);

  // The key starts at checksum byte 3 and steps by bytes 0, 1, 2, 3 of it in turn.
  uint8_t c[4];
  std::memcpy(c, &table->checksum, 4);
  KLScrambleHighscoreEntries(table.get());
  const std::vector<uint8_t> again = Bytes(table.get());
  uint8_t key = c[3];
  for (size_t i = 0; i < 5 * 32; ++i) {
    ASSERT_EQ(again[64 + i], clear[64 + i] ^ key) << i;
    key = static_cast<uint8_t>(key + c[i % 4]);
  }

  // Tables of the first encoding are stored in the clear.
  Table plain = DefaultTable(0);
  const std::vector<uint8_t> before = Bytes(plain.get());
  KLScrambleHighscoreEntries(plain.get());
  EXPECT_EQ(Bytes(plain.get()), before);
}

}  // namespace
