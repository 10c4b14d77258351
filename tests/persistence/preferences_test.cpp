// Preferences records in registry chunks: names, chunking, stale chunks, size checks, the
// checksum, and records surviving a restart of the platform.
#include "persistence/preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/kl_app.h"
#include "platform/plat_registry.h"
#include "platform/utf.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::HeadlessPlatform;
using velbrin::test::TempDir;

// The two bytes are the characters that start the stored names: 0x67 is g and 0x61 is a, so the
// data file is ga-DATA.KDF.
constexpr uint16_t kCreator = 0x6761;

// Tells an absent value from an empty one: nullopt means no value has that name, while a record of
// size 0 is stored as a chunk with no bytes.
std::optional<std::vector<uint8_t>> StoredValue(const std::u16string& name) {
  for (const plat::RegValue& v : plat::RegListValues()) {
    if (v.name == name) return v.data;
  }
  return std::nullopt;
}

// Neighbouring bytes differ by 7, wrapping at 256, so data shifted by a byte does not compare
// equal. Different seeds keep two records in one test apart.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

// The platform sits in an optional so that a test can destroy it and build another over the same
// directory, which is how records are shown to come from disk and not from memory.
class Preferences : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() {
    platform_.emplace(dir_);
    ASSERT_TRUE(platform_->started());
    velbrin::test::UseApplicationKeys();
  }
  // The old platform is destroyed completely before the new one starts. Start also sets the
  // application keys again, so reads after a restart look under the same key as the writes before
  // it.
  void Restart() {
    platform_.reset();
    Start();
  }
  TempDir dir_;
  std::optional<HeadlessPlatform> platform_;
};

TEST_F(Preferences, ValueAndFileNames) {
  // The creator's high byte comes first, so 0x4B4C gives KL. The second argument chooses between
  // unsaved (0) and saved (1), and the last is the chunk number after the #.
  EXPECT_EQ(KLPreferenceValueName(0x4B4C, 0, 0), u"KL-unsaved#0");
  EXPECT_EQ(KLPreferenceValueName(0x4B4C, 1, 0), u"KL-saved#0");
  EXPECT_EQ(KLPreferenceValueName(0x7072, 1, 3), u"pr-saved#3");
  EXPECT_EQ(KLDataFileName(u"dir", 0x6761), u"dir\\ga-DATA.KDF");
}

TEST_F(Preferences, ChunksBySize) {
  struct Case {
    size_t size;
    std::vector<size_t> chunks;
  };
  // Chunks hold up to 2048 bytes, so 5000 is split into 2048 + 2048 + 904. The order of the cases
  // matters: all write the same record, and the 0 after 5000 checks that chunks 1 and 2 are
  // removed while an empty chunk 0 remains.
  for (const Case& c : {Case{12, {12}}, Case{196, {196}}, Case{2048, {2048}}, Case{2049, {2048, 1}},
                        Case{5000, {2048, 2048, 904}}, Case{0, {0}}}) {
    std::vector<uint8_t> record = Pattern(c.size, 3);
    ASSERT_EQ(KLWritePreferences(kCreator, 1, record.data(), static_cast<uint16_t>(c.size), 0), 0);
    for (size_t k = 0; k < 8; ++k) {
      const auto stored = StoredValue(KLPreferenceValueName(kCreator, 1, static_cast<int>(k)));
      if (k < c.chunks.size()) {
        ASSERT_TRUE(stored) << c.size << " chunk " << k;
        EXPECT_EQ(stored->size(), c.chunks[k]) << c.size << " chunk " << k;
      } else {
        EXPECT_FALSE(stored) << c.size << " chunk " << k;  // a longer record's chunks are gone
      }
    }
  }
}

TEST_F(Preferences, RecordsSurviveARestart) {
  // 2049 bytes is the smallest record that needs a second chunk, here of one byte. The saved and
  // unsaved records share a creator and must not disturb each other.
  std::vector<uint8_t> big = Pattern(2049, 1), small = Pattern(12, 9);
  ASSERT_EQ(KLWritePreferences(kCreator, 1, big.data(), 2049, 0), 0);
  ASSERT_EQ(KLWritePreferences(kCreator, 0, small.data(), 12, 0), 0);
  Restart();
  std::vector<uint8_t> got(2049);
  ASSERT_EQ(KLReadPreferences(kCreator, 1, got.data(), 2049, 0), 0);
  EXPECT_EQ(got, big);
  std::vector<uint8_t> got12(12);
  ASSERT_EQ(KLReadPreferences(kCreator, 0, got12.data(), 12, 0), 0);
  EXPECT_EQ(got12, small);
}

TEST_F(Preferences, AShorterRecordAfterALongerOneReadsBackAlone) {
  // 6000 bytes take three chunks and 100 take one. If the second and third were left behind, a
  // later read could join old data to the new record; the 6000-byte read at the end must fail for
  // the same reason.
  std::vector<uint8_t> big = Pattern(6000, 1), small = Pattern(100, 2);
  ASSERT_EQ(KLWritePreferences(kCreator, 1, big.data(), 6000, 0), 0);
  ASSERT_EQ(KLWritePreferences(kCreator, 1, small.data(), 100, 0), 0);
  Restart();
  std::vector<uint8_t> got(100);
  ASSERT_EQ(KLReadPreferences(kCreator, 1, got.data(), 100, 0), 0);
  EXPECT_EQ(got, small);
  std::vector<uint8_t> asLong(6000);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, asLong.data(), 6000, 0), -1);
}

TEST_F(Preferences, ASizeMismatchFailsWithoutWritingPastTheBuffer) {
  std::vector<uint8_t> stored = Pattern(196, 5);
  ASSERT_EQ(KLWritePreferences(kCreator, 1, stored.data(), 196, 0), 0);
  // 12 bytes asked, 196 stored: refused, and the guard bytes after the 12 stay untouched.
  std::vector<uint8_t> buffer(12 + 16, 0xEE);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, buffer.data(), 12, 0), -1);
  for (size_t i = 12; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xEE) << i;
  // More asked than stored: refused too.
  std::vector<uint8_t> larger(300);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, larger.data(), 300, 0), -1);
  // A 2049-byte request against a stored 2048 + 2 record: the second chunk is too long.
  std::vector<uint8_t> odd = Pattern(2050, 6);
  ASSERT_EQ(KLWritePreferences(kCreator, 0, odd.data(), 2050, 0), 0);
  std::vector<uint8_t> guard(2049 + 8, 0xEE);
  EXPECT_EQ(KLReadPreferences(kCreator, 0, guard.data(), 2049, 0), -1);
  for (size_t i = 2049; i < guard.size(); ++i) EXPECT_EQ(guard[i], 0xEE) << i;
}

TEST_F(Preferences, LongRecordsAreCutToEightChunks) {
  // 20000 bytes would need ten chunks, but eight are written, numbered 0 to 7, which hold 8 * 2048
  // = 16384 bytes. Both calls still return 0, so a caller gets no sign that the bytes after 16384
  // were not kept.
  std::vector<uint8_t> huge = Pattern(20000, 4);
  ASSERT_EQ(KLWritePreferences(kCreator, 1, huge.data(), 20000, 0), 0);
  EXPECT_FALSE(StoredValue(KLPreferenceValueName(kCreator, 1, 8)));
  std::vector<uint8_t> got(20000, 0);
  ASSERT_EQ(KLReadPreferences(kCreator, 1, got.data(), 20000, 0), 0);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + 16384, huge.begin()));
}

TEST_F(Preferences, MissingRecordAndMissingKey) {
  std::vector<uint8_t> got(12);
  EXPECT_EQ(KLReadPreferences(0x1234, 1, got.data(), 12, 0), -1);
  const char16_t* other = u"Software\\Nobody";
  // The length is in characters, so one is added for the terminator and the sum doubled to get
  // bytes. With the context pointing at a key that does not exist, the read fails just as it does
  // for a missing record.
  std::memcpy(gKLContext.userKey, other, (std::char_traits<char16_t>::length(other) + 1) * 2);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, got.data(), 12, 0), -1);
}

TEST_F(Preferences, ChecksumGuardsARecord) {
  std::vector<uint8_t> record = Pattern(64, 8);
  // With the last argument 1 the write puts the checksum into the first four bytes of the caller's
  // own buffer, lowest byte first, replacing what was there. A record that uses this must keep
  // those four bytes free.
  ASSERT_EQ(KLWritePreferences(kCreator, 1, record.data(), 64, 1), 0);
  const uint32_t sum = KLComputeDataChecksum(record.data(), 64);
  EXPECT_EQ(record[0] | (record[1] << 8) | (record[2] << 16) | (static_cast<uint32_t>(record[3]) << 24), sum);
  std::vector<uint8_t> got(64);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, got.data(), 64, 1), 0);
  // One changed byte in the store makes the checked read fail, the unchecked one succeed.
  plat::RegKey key = 0;
  ASSERT_EQ(plat::RegOpenKey(plat::RegRoot::CurrentUser, gKLContext.userKey, &key), 0);
  record[30] ^= 1;
  // The value is set through the registry because KLWritePreferences would compute a new checksum
  // for the changed byte and hide the change.
  ASSERT_EQ(plat::RegSetValue(key, KLPreferenceValueName(kCreator, 1, 0), plat::REG_BINARY, record.data(), 64), 0);
  plat::RegCloseKey(key);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, got.data(), 64, 1), -1);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, got.data(), 64, 0), 0);
}

TEST(Checksum, CoversBytesFromTheFifthAndDependsOnPosition) {
  std::vector<uint8_t> a(32, 0), b(32, 0);
  b[0] = b[3] = 0xFF;  // the checksum's own bytes do not count
  EXPECT_EQ(KLComputeDataChecksum(a.data(), 32), KLComputeDataChecksum(b.data(), 32));
  b[10] = 1;
  EXPECT_NE(KLComputeDataChecksum(a.data(), 32), KLComputeDataChecksum(b.data(), 32));
  std::vector<uint8_t> c(32, 0), d(32, 0);
  // Both records hold a single 1 among zeros, so a plain sum of the bytes could not tell them
  // apart.
  c[5] = 1;
  d[6] = 1;
  EXPECT_NE(KLComputeDataChecksum(c.data(), 32), KLComputeDataChecksum(d.data(), 32));
  // Records of fewer than five bytes share one fixed value.
  EXPECT_EQ(KLComputeDataChecksum(a.data(), 4), KLComputeDataChecksum(b.data(), 0));
  EXPECT_NE(KLComputeDataChecksum(a.data(), 5), KLComputeDataChecksum(a.data(), 4));
}

// Any stored byte from the fifth on, changed in the store, fails the checked read; the first
// byte checked is the fifth, right after the checksum's own four.
struct StoredByteCase {
  const char* name;
  size_t offset;
};

void PrintTo(const StoredByteCase& c, std::ostream* os) { *os << c.name; }  // the name, not the bytes

// Preferences already derives from testing::Test, so the parameter comes in through
// WithParamInterface. Each byte case gets a fresh directory and platform.
class PreferencesStoredByte : public Preferences, public ::testing::WithParamInterface<StoredByteCase> {};

TEST_P(PreferencesStoredByte, ChangedInTheStoreFailsTheCheckedRead) {
  std::vector<uint8_t> record = Pattern(64, 8);
  ASSERT_EQ(KLWritePreferences(kCreator, 1, record.data(), 64, 1), 0);
  const uint32_t written = KLComputeDataChecksum(record.data(), 64);
  // One bit is flipped in the test's copy, whose first four bytes still hold the checksum from the
  // write. The checked read therefore compares the old checksum with changed data.
  record[GetParam().offset] ^= 0x10;
  EXPECT_NE(KLComputeDataChecksum(record.data(), 64), written);
  plat::RegKey key = 0;
  ASSERT_EQ(plat::RegOpenKey(plat::RegRoot::CurrentUser, gKLContext.userKey, &key), 0);
  ASSERT_EQ(plat::RegSetValue(key, KLPreferenceValueName(kCreator, 1, 0), plat::REG_BINARY, record.data(), 64), 0);
  plat::RegCloseKey(key);
  std::vector<uint8_t> got(64);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, got.data(), 64, 1), -1);
  EXPECT_EQ(KLReadPreferences(kCreator, 1, got.data(), 64, 0), 0);
}

// Offsets 4 and 63 are the two ends of the range the checksum covers in a 64-byte record; an error
// of one at either end would let a change there go unseen.
INSTANTIATE_TEST_SUITE_P(Bytes, PreferencesStoredByte,
                         ::testing::Values(StoredByteCase{"FirstAfterTheChecksum", 4},
                                           StoredByteCase{"SecondAfterTheChecksum", 5}, StoredByteCase{"Middle", 30},
                                           StoredByteCase{"Last", 63}),
                         [](const ::testing::TestParamInfo<StoredByteCase>& p) { return std::string(p.param.name); });

// Fixed records and the checksums every stored game and setting was written with: a changed
// constant, start or range in the checksum would make all of them unreadable.
struct KnownAnswerCase {
  const char* name;
  std::vector<uint8_t> record;
  uint32_t checksum;
};

std::vector<uint8_t> Filled(size_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }
std::vector<uint8_t> Counting(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The values wrap at 256: 11, 48, 85 and so on up to 233, then 270 becomes 14.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return bytes;
}

void PrintTo(const KnownAnswerCase& c, std::ostream* os) { *os << c.name; }

class ChecksumKnownAnswer : public ::testing::TestWithParam<KnownAnswerCase> {};

TEST_P(ChecksumKnownAnswer, IsTheValueStoredRecordsHold) {
  const KnownAnswerCase& c = GetParam();
  // The expected value is a literal, not a second computation. Write and read use the same
  // function and would go on agreeing with each other after a change to it, so the tests above
  // could not notice.
  EXPECT_EQ(KLComputeDataChecksum(c.record.data(), static_cast<uint16_t>(c.record.size())), c.checksum)
      << std::hex << "0x" << c.checksum << " expected";
}

INSTANTIATE_TEST_SUITE_P(Records, ChecksumKnownAnswer,
                         ::testing::Values(KnownAnswerCase{"FourBytesHoldNothingToSum", Filled(4, 0), 0x1D2C3B4Au},
                                           KnownAnswerCase{"FiveZeroBytes", Filled(5, 0), 0x3198DA32u},
                                           KnownAnswerCase{"SixtyFourCountingBytes", Counting(64), 0x3194479Bu},
                                           KnownAnswerCase{"GameRecordSizeOfOnes", Filled(1072, 0xFF), 0x30BE7B2Du}),
                         [](const ::testing::TestParamInfo<KnownAnswerCase>& p) { return std::string(p.param.name); });

}  // namespace
