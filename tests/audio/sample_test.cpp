// Samples: the WAVE chunk walk, the program's own sound resources, compressed samples and
// the ADPCM decoder.
#include "audio/sample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "audio/sound.h"
#include "platform/plat_resources.h"
#include "tests/audio/audio_helpers.h"

namespace {

using velbrin::test::WaveBytes;

class SampleResources : public testing::Test {
 protected:
  ~SampleResources() override { plat::ClearAddedResources(); }
};

TEST_F(SampleResources, TheInvalidChoiceSoundCarriesAListChunkAfterItsData) {
  Sample s;
  ASSERT_EQ(s.LoadFromResource(nullptr, 4000), 0);
  EXPECT_EQ(s.loaded, 1);
  EXPECT_EQ(s.kind, kSampleKindPcm);
  EXPECT_EQ(s.storage, kSampleStorageResource);
  EXPECT_EQ(s.rate, 7333);
  EXPECT_EQ(s.pcmLength, 884u);
  // What follows the data is another chunk, which is not part of the sound.
  const std::span<const uint8_t> bytes = plat::FindResource("WAVE", 4000);
  const uint8_t* after = s.pcmData + s.pcmLength;
  ASSERT_LE(after + 8, bytes.data() + bytes.size());
  EXPECT_EQ(std::memcmp(after, "LIST", 4), 0);
  s.Unload();
}

TEST_F(SampleResources, EveryEffectHasItsRateAndLength) {
  struct Expected {
    uint16_t id;
    uint16_t rate;
    uint32_t length;
  };
  for (const Expected& e : {Expected{4000, 7333, 884}, Expected{4001, 7333, 4469}, Expected{4003, 7333, 10016},
                            Expected{4004, 7333, 6385}, Expected{4005, 7333, 8143}, Expected{4007, 7333, 10309},
                            Expected{4008, 7333, 3262}, Expected{4009, 8000, 3667}, Expected{4010, 8000, 3667}}) {
    Sample s;
    ASSERT_EQ(s.LoadFromResource(nullptr, e.id), 0) << e.id;
    EXPECT_EQ(s.rate, e.rate) << e.id;
    EXPECT_EQ(s.pcmLength, e.length) << e.id;
    // Audible, yet quiet enough to pass the mixer unclipped when it plays alone among four
    // channels at the default volume (3 x 256 per unit: at most 42 from the midpoint).
    int peak = 0;
    for (uint32_t i = 0; i < s.pcmLength; ++i) peak = std::max(peak, std::abs(int(s.pcmData[i]) - 128));
    EXPECT_GE(peak, 20) << e.id;
    EXPECT_LE(peak, 42) << e.id;
  }
  for (uint16_t missing : {4002, 4006, 4011, 4031}) {
    Sample s;
    EXPECT_EQ(s.LoadFromResource(nullptr, missing), -1) << missing;
    EXPECT_EQ(s.loaded, 0) << missing;
  }
}

TEST_F(SampleResources, AnOddSizedChunkIsWalkedWithoutPadding) {
  // An odd chunk before the data, with no pad byte, and an odd data chunk followed at once by
  // another chunk.
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
  plat::AddResource("WAVE", 4020, WaveBytes(11025, {{"fact", {9, 9, 9}}, {"data", data}, {"LIST", {0, 0, 0, 0}}}));
  Sample s;
  ASSERT_EQ(s.LoadFromResource(nullptr, 4020), 0);
  EXPECT_EQ(s.rate, 11025);
  ASSERT_EQ(s.pcmLength, 5u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), s.pcmData));
}

TEST_F(SampleResources, AWaveWithoutDataIsNotLoaded) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> runaway = WaveBytes(8000, {{"LIST", {1, 2}}});
  runaway[runaway.size() - 3] = 0x7F;  // the LIST chunk claims far more than there is
  const Case cases[] = {
      {"no data chunk", WaveBytes(8000, {{"LIST", {1, 2, 3, 4}}})},
      {"a chunk running past the end", runaway},
      {"a header cut short", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
  };
  for (const Case& c : cases) {
    plat::AddResource("WAVE", 4021, c.bytes);
    Sample s;
    EXPECT_EQ(s.LoadFromResource(nullptr, 4021), -1) << c.what;
    EXPECT_EQ(s.loaded, 0) << c.what;
    EXPECT_EQ(s.kind, kSampleKindNone) << c.what;
  }
}

TEST_F(SampleResources, ADataChunkLongerThanTheResourceIsCutToIt) {
  std::vector<uint8_t> bytes = WaveBytes(8000, {{"data", {7, 7, 7, 7}}});
  bytes[bytes.size() - 8] = 200;  // claims 200 bytes, holds 4
  plat::AddResource("WAVE", 4022, bytes);
  Sample s;
  ASSERT_EQ(s.LoadFromResource(nullptr, 4022), 0);
  EXPECT_EQ(s.pcmLength, 4u);
}

TEST_F(SampleResources, ACompressedSampleDecodesOnceToTwiceItsSize) {
  const std::vector<uint8_t> packed = {0x00, 0x08, 0x77, 0x77, 0xFF};
  plat::AddResource("aPCM", 4023, packed);
  Sample s;
  ASSERT_EQ(s.LoadFromResource(nullptr, 4023), 0);
  EXPECT_EQ(s.kind, kSampleKindCompressed);
  EXPECT_EQ(s.storage, kSampleStorageResource);
  EXPECT_EQ(s.rawSize, 5u);
  ASSERT_EQ(Convert(&s, kSampleKindPcm), 0);
  EXPECT_EQ(s.kind, kSampleKindPcm);
  EXPECT_EQ(s.storage, kSampleStorageOwned);
  EXPECT_EQ(s.rate, 8000);
  EXPECT_EQ(s.pcmLength, 10u);
  EXPECT_EQ(s.rawSize, 10u);
  EXPECT_EQ(s.resource, nullptr);
  const uint8_t* decoded = s.pcmData;
  EXPECT_EQ(Convert(&s, kSampleKindPcm), 0);  // already PCM: nothing happens
  EXPECT_EQ(s.pcmData, decoded);
  EXPECT_EQ(Convert(&s, kSampleKindCompressed), kKLRefused);
  s.Unload();
  EXPECT_EQ(s.kind, kSampleKindNone);
  EXPECT_EQ(s.pcmData, nullptr);
  EXPECT_EQ(Convert(&s, kSampleKindPcm), kKLRefused);
}

TEST_F(SampleResources, AWaveResourceIsPreferredToACompressedOne) {
  plat::AddResource("aPCM", 4024, {0x11, 0x22});
  plat::AddResource("WAVE", 4024, WaveBytes(9000, {{"data", {1, 2, 3}}}));
  Sample s;
  ASSERT_EQ(s.LoadFromResource(nullptr, 4024), 0);
  EXPECT_EQ(s.kind, kSampleKindPcm);
  EXPECT_EQ(s.rate, 9000);
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out(in.size() * 2);
  DecodeAdpcm(in, out.data());
  return out;
}

TEST(Adpcm, FirstCodesFromTheInitialState) {
  // Code 0: d = 127/2/4 = 15, p = 15, byte 128; the step 127 x 230/256 = 114 is held at 127.
  EXPECT_EQ(Decode({0x00}), (std::vector<uint8_t>{128, 128}));  // p = 15, then 30
  // Code 8: p = -15, whose >> 8 is -1: byte 127; then code 0 brings p back to 0.
  EXPECT_EQ(Decode({0x08}), (std::vector<uint8_t>{127, 128}));
  // Code 7 grows the step by 614/256 each time: p = 238, 808, 2174, 5451.
  EXPECT_EQ(Decode({0x77, 0x77}), (std::vector<uint8_t>{128, 131, 136, 149}));
}

TEST(Adpcm, ThePredictorSaturatesAtBothEnds) {
  std::vector<uint8_t> up(40, 0x77);
  std::vector<uint8_t> out = Decode(up);
  EXPECT_EQ(out.back(), 255);
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  std::vector<uint8_t> down(up);
  down.insert(down.end(), 40, 0xFF);
  out = Decode(down);
  EXPECT_EQ(out.back(), 0);
  EXPECT_TRUE(std::is_sorted(out.begin() + 80, out.end(), std::greater<>()));
}

TEST(Adpcm, NBytesGiveTwoNSamples) {
  for (size_t n : {0u, 1u, 3u, 1000u}) {
    std::vector<uint8_t> in(n, 0x3C);
    std::vector<uint8_t> out(2 * n + 1, 0xAA);
    DecodeAdpcm(in, out.data());
    EXPECT_EQ(out[2 * n], 0xAA) << n;  // nothing written past 2n
  }
}

}  // namespace
