// Rendering: gains, shifts and clamps of the mono and stereo routines, sample ends and loops,
// the pan law, chunking, and the tick callback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "tests/audio/audio_helpers.h"

namespace {

using velbrin::test::PlayAtUnitStep;
using velbrin::test::PrepareMixer;

// Fills the buffer with 0x5555 before mixing, so a sample the mixer fails to write shows up as
// 21845 instead of passing for silence. The mixer keeps its positions between calls, so a second
// call carries on where the first stopped.
std::vector<int16_t> Render(Mixer& mixer, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * (mixer.stereo ? 2 : 1), 0x5555);
  mixer.Render(out.data(), frames);
  return out;
}

// Byte 128 is the zero of unsigned data. 129 is one unit: 1 x 256 x 192 >> 6 = 768, and 127 gives
// -768. Byte 0 gives -98304, which is written as -32767: the clamp is symmetric, so -32768 never
// appears.
TEST(MixerMono, FullScaleIsClampedAndMidpointIsSilent) {
  // Four channels give gain 192: 127 x 256 x 192 >> 6 = 97536, written as 32767.
  struct Case {
    uint8_t byte;
    int16_t expected;
  };
  for (const Case& c : {Case{255, 32767}, Case{128, 0}, Case{129, 768}, Case{0, -32767}, Case{127, -768}}) {
    Mixer mixer;
    PrepareMixer(mixer, 4);
    const std::vector<uint8_t> data(64, c.byte);
    PlayAtUnitStep(mixer, 0, data, kMixerUnsigned8, 256);
    const std::vector<int16_t> out = Render(mixer, 8);
    for (int16_t v : out) EXPECT_EQ(v, c.expected) << int(c.byte);
  }
}

TEST(MixerMono, IdleChannelsGiveSilence) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  for (int16_t v : Render(mixer, 300)) EXPECT_EQ(v, 0);
  Mixer none;  // no channels at all
  // With no channels there is nothing to add up, yet the buffer must still be zeroed.
  PrepareMixer(none, 0);
  for (int16_t v : Render(none, 10)) EXPECT_EQ(v, 0);
}

TEST(MixerMono, ASampleEndingMidChunkAddsNothingToTheRest) {
  Mixer mixer;
  PrepareMixer(mixer, 2);  // gain 384: one unit at volume 1 gives 6
  const std::vector<uint8_t> shortOne = {10, 10, 10, 10, 10, 10, 10};
  const std::vector<uint8_t> longOne(64, 1);
  PlayAtUnitStep(mixer, 0, shortOne, kMixerSigned8, 1);
  PlayAtUnitStep(mixer, 1, longOne, kMixerSigned8, 1);
  const std::vector<int16_t> out = Render(mixer, 20);
  // Seven frames hold both voices: (10 + 1) x 384 >> 6 = 66. From frame 7 on only the long one is
  // left, at 6. The short voice has no loop, so it goes idle, while the long one still has 44
  // bytes to go.
  for (int j = 0; j < 20; ++j) EXPECT_EQ(out[j], j < 7 ? 66 : 6) << j;
  EXPECT_TRUE(mixer.channels[0].IsIdle());
  EXPECT_FALSE(mixer.channels[1].IsIdle());
}

TEST(MixerMono, ALoopResumesAtItsStartKeepingTheFraction) {
  Mixer mixer;
  PrepareMixer(mixer, 1);  // gain 768: one unit at volume 1 gives 12
  const std::vector<uint8_t> data = {1, 2, 3, 4};
  PlayAtUnitStep(mixer, 0, data, kMixerSigned8, 1, data.data() + 1);
  mixer.channels[0].step = 0x18000;  // 1.5 source samples a frame
  // Positions 0, 1.5, 3, then 4.5 is past the end: back to 1 with the half kept, so 1.5
  // reads byte 1 (2), then 3 reads byte 3 (4); a lost fraction would read byte 2 (3).
  const std::vector<int16_t> out = Render(mixer, 7);
  const std::vector<int16_t> expected = {12, 24, 48, 24, 48, 24, 48};
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(mixer.channels[0].IsIdle());
}

TEST(MixerMono, SixteenBitSamplesAreScaledLikeEightBitOnes) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  // Low byte first: 0x2710 is 10000. Two samples last two frames, so the third is silent.
  const std::vector<uint8_t> data = {0x10, 0x27, 0x10, 0x27};  // 10000, 10000
  PlayAtUnitStep(mixer, 0, data, kMixerSigned16, 256);
  const std::vector<int16_t> out = Render(mixer, 3);
  EXPECT_EQ(out[0], 30000);  // 10000 x 256 / 256 x 192 >> 6
  EXPECT_EQ(out[1], 30000);
  EXPECT_EQ(out[2], 0);
}

// A 16-bit voice goes on only while two bytes are left. After the first frame one byte remains,
// and reading a sample there would run past the vector.
TEST(MixerMono, AnOddLengthSixteenBitSampleStopsBeforeItsLastByte) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  const std::vector<uint8_t> data = {0x10, 0x27, 0x10};  // one whole sample and a stray byte
  PlayAtUnitStep(mixer, 0, data, kMixerSigned16, 256);
  const std::vector<int16_t> out = Render(mixer, 3);
  EXPECT_EQ(out[0], 30000);
  EXPECT_EQ(out[1], 0);
  EXPECT_TRUE(mixer.channels[0].IsIdle());
}

TEST(MixerMono, UnknownFormatsAreNotMixed) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  // Mixed as unsigned data these bytes would clip to 32767, so zeros show the voice was skipped
  // altogether.
  const std::vector<uint8_t> data(16, 255);
  PlayAtUnitStep(mixer, 0, data, 2, 256);
  for (int16_t v : Render(mixer, 8)) EXPECT_EQ(v, 0);
}

TEST(MixerMono, AHugeStepNeverWalksPastTheSample) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  const std::vector<uint8_t> data(8, 200);
  PlayAtUnitStep(mixer, 0, data, kMixerUnsigned8, 256);
  // Just under 65536 source samples a frame, so the first step already overshoots the 8 bytes.
  // With no loop to return to, the voice must end idle.
  mixer.channels[0].step = 0xFFFFFFFFu;
  Render(mixer, 4);
  EXPECT_TRUE(mixer.channels[0].IsIdle());
}

// One voice and the two samples expected of its first frame. With v the sample times the volume,
// first is pan x v / 16 and second is (15 - pan) x v / 16, both cut toward zero before the gain of
// 24 is applied.
struct PanCase {
  int pan;
  int8_t format;
  std::vector<uint8_t> data;
  int16_t volume;
  int16_t first;
  int16_t second;
};

class MixerStereo : public testing::TestWithParam<PanCase> {};

TEST_P(MixerStereo, SplitsAVoiceByItsPan) {
  const PanCase& c = GetParam();
  Mixer mixer;
  PrepareMixer(mixer, 1, true);  // gain 768, shift 5: one unit gives 24
  PlayAtUnitStep(mixer, 0, c.data, c.format, c.volume);
  mixer.channels[0].SetPan(c.pan);
  const std::vector<int16_t> out = Render(mixer, 1);
  EXPECT_EQ(out[0], c.first);
  EXPECT_EQ(out[1], c.second);
}

// For 100 the shares are 15 x 100 / 16 = 93, 8 x 100 / 16 = 50 and 7 x 100 / 16 = 43, fractions
// dropped. Unsigned 228 is 100 above the midpoint. The last row reaches 30480 x 24 before the
// clamp.
INSTANTIATE_TEST_SUITE_P(
    PanLaw, MixerStereo,
    testing::Values(PanCase{15, kMixerSigned8, {100}, 1, 93 * 24, 0},       // all first (left), at 15/16
                    PanCase{0, kMixerSigned8, {100}, 1, 0, 93 * 24},        // all second (right)
                    PanCase{8, kMixerSigned8, {100}, 1, 50 * 24, 43 * 24},  // 8/16 and 7/16
                    PanCase{15, kMixerUnsigned8, {228}, 1, 93 * 24, 0},
                    PanCase{15, kMixerSigned16, {0xE8, 0x03}, 256, 937 * 24, 0},  // 1000
                    PanCase{15, kMixerSigned16, {0x18, 0xFC}, 1, -2 * 24, 0},  // -1000 / 256 = -3, then -45 / 16 = -2
                    PanCase{15, kMixerSigned8, {127}, 256, 32767, 0}),         // clamped
    [](const testing::TestParamInfo<PanCase>& param) {
      // "Pan15_Signed8_Volume1_0": the pan, the sample format, the volume and the row.
      const char* format = param.param.format == kMixerSigned8     ? "Signed8"
                           : param.param.format == kMixerUnsigned8 ? "Unsigned8"
                                                                   : "Signed16";
      // GoogleTest takes only letters, digits and underscores here, so a negative volume or pan
      // would make an invalid name. The row number keeps names unique when rows share the rest.
      return "Pan" + std::to_string(param.param.pan) + "_" + format + "_Volume" + std::to_string(param.param.volume) +
             "_" + std::to_string(param.index);
    });

// A few voices of every kind: short, looping, fast, slow, panned.
void SetUpBusyMixer(Mixer& mixer, std::vector<std::vector<uint8_t>>& store, bool stereo) {
  PrepareMixer(mixer, 5, stereo);
  // The channels point into these vectors, so the store must outlive the mixer's use and not be
  // resized after SetSample.
  store.assign(5, {});
  for (int c = 0; c < 5; ++c) {
    store[c].resize(97 + 61 * c);
    // The bytes depend only on i and c, so two mixers set up this way start out identical.
    for (size_t i = 0; i < store[c].size(); ++i) store[c][i] = static_cast<uint8_t>((i * (7 + c) * 13) ^ (c * 31));
  }
  const int8_t formats[5] = {kMixerUnsigned8, kMixerSigned8, kMixerUnsigned8, kMixerSigned16, kMixerUnsigned8};
  for (int c = 0; c < 5; ++c) {
    MixerChannel& ch = mixer.channels[c];
    // Voices 1 and 3 loop from byte 10; the others stop at their end.
    const uint8_t* loop = c % 2 ? store[c].data() + 10 : nullptr;
    ch.SetSample(store[c].data(), store[c].data() + store[c].size(), loop, 4671 - 600 * c, formats[c]);
    ch.SetChannelVolume(static_cast<int16_t>(100 + 60 * c));
    ch.SetPan(3 * c + 1);
    ch.Trigger(1712 - 200 * c);
  }
}

// Every call sets another volume, so a tick that falls on a different frame changes the output. 37
// does not divide 256: the split below comes 34 frames after a tick, and the remaining 3 must
// carry over into the next Render.
int32_t EveryThirtySeven(Mixer* mixer, void* context, int32_t /*elapsed*/) {
  int& calls = *static_cast<int*>(context);
  ++calls;
  mixer->channels[0].SetChannelVolume(static_cast<int16_t>(50 + (calls * 17) % 200));
  return 37;
}

TEST(MixerRender, ChunkingDoesNotChangeTheResult) {
  for (bool stereo : {false, true}) {
    for (bool ticking : {false, true}) {
      std::vector<std::vector<uint8_t>> a, b;
      Mixer whole, parts;
      SetUpBusyMixer(whole, a, stereo);
      SetUpBusyMixer(parts, b, stereo);
      // Separate counters, since the volume is worked out from the count. Ticking at 0, 37 and so
      // on up to 296 makes nine calls in either mixer.
      int wholeCalls = 0, partCalls = 0;
      if (ticking) {
        whole.SetTickCallback(EveryThirtySeven, &wholeCalls);
        parts.SetTickCallback(EveryThirtySeven, &partCalls);
      }
      const std::vector<int16_t> once = Render(whole, 300);
      std::vector<int16_t> split = Render(parts, 256);
      const std::vector<int16_t> rest = Render(parts, 44);
      split.insert(split.end(), rest.begin(), rest.end());
      EXPECT_EQ(once, split) << "stereo " << stereo << " ticking " << ticking;
      EXPECT_EQ(wholeCalls, partCalls);
      // Two silent buffers would also be equal, so some sample has to be nonzero.
      bool sound = false;
      for (int16_t v : once) sound |= v != 0;
      EXPECT_TRUE(sound);
    }
  }
}

// Collects the elapsed frames passed to each call; answer is the number of frames the callback
// asks for until the next one.
struct TickLog {
  std::vector<int32_t> elapsed;
  int32_t answer;
};

int32_t LogTick(Mixer* /*mixer*/, void* context, int32_t elapsed) {
  auto* log = static_cast<TickLog*>(context);
  log->elapsed.push_back(elapsed);
  return log->answer;
}

TEST(MixerRender, CallsTheTickCallbackWhereTicksFall) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  TickLog log{{}, 100};
  mixer.SetTickCallback(LogTick, &log);
  Render(mixer, 250);
  // Ticks fall at frames 0, 100 and 200, and the first has nothing elapsed. Frame 250 is then
  // halfway to the next.
  EXPECT_EQ(log.elapsed, (std::vector<int32_t>{0, 100, 100}));
  EXPECT_EQ(mixer.framesUntilTick, 50);
  EXPECT_EQ(mixer.framesSinceTick, 50);
  Render(mixer, 50);
  EXPECT_EQ(log.elapsed.size(), 3u);  // the next tick falls exactly at the end
  Render(mixer, 1);
  EXPECT_EQ(log.elapsed.back(), 100);
}

// An answer of 0 has to count as one frame, or the mixer would call back for ever without writing
// anything. Ten frames therefore make ten calls.
TEST(MixerRender, ATickCallbackAnsweringNoFramesStillLetsTheMixMoveOn) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  TickLog log{{}, 0};
  mixer.SetTickCallback(LogTick, &log);
  Render(mixer, 10);
  EXPECT_EQ(log.elapsed.size(), 10u);
}

// Clears the callback while the mixer is still inside the call, so the mixer has to look at it
// again afterwards before using it or the 0 returned.
int32_t RemoveItself(Mixer* mixer, void* /*context*/, int32_t /*elapsed*/) {
  mixer->SetTickCallback(nullptr, nullptr);
  return 0;
}

TEST(MixerRender, ACallbackThatRemovesItselfLeavesTheRestToPlainMixing) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  const std::vector<uint8_t> data(64, 129);
  PlayAtUnitStep(mixer, 0, data, kMixerUnsigned8, 256);
  mixer.SetTickCallback(RemoveItself, nullptr);
  const std::vector<int16_t> out = Render(mixer, 20);
  // One unit at volume 256 and gain 192 is 768, and the 64 bytes outlast the 20 frames, so any gap
  // or early stop after the removal would show.
  for (int16_t v : out) EXPECT_EQ(v, 768);
}

}  // namespace
