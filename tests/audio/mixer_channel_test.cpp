// A mixer voice: period to step, pan clamps, triggers, note numbers and offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/mixer.h"
#include "tests/audio/audio_helpers.h"

namespace {

using velbrin::test::PrepareMixer;

// Checks the arithmetic and the idle rules of a mixer voice without mixing any sound. A period and
// the sample's rate factor give the step, and a trigger, an offset or a clearing decides whether
// the voice has a position or is idle. Channels taken from a prepared mixer already carry the
// output rate and the note table, while a bare MixerChannel has only what the test sets, so the
// order of the setup calls matters.
struct StepCase {
  uint32_t rateFactor;
  int32_t period;
  // In 1/65536 of a source sample per output frame: 65536 plays one sample per frame, 21536 about
  // a third of one.
  uint32_t step;
  int32_t halfPeriod;
};

class PeriodToStep : public testing::TestWithParam<StepCase> {};

TEST_P(PeriodToStep, GivesTheIntegerStep) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  MixerChannel& c = mixer.channels[0];
  // Set before the period, because SetPeriod works the step out from the factor the channel holds
  // at that moment.
  c.rateFactor = GetParam().rateFactor;
  c.SetPeriod(GetParam().period);
  EXPECT_EQ(c.step, GetParam().step);
  EXPECT_EQ(c.period, GetParam().halfPeriod);
}

// A smaller factor means a faster sample: 4281 gives 23511 where 4671 gives 21536. Doubling the
// period gives 10767, one less than half of 21536, so the expected steps have to be exact integers
// and not rounded ratios.
INSTANTIATE_TEST_SUITE_P(Effects, PeriodToStep,
                         testing::Values(StepCase{4671, 1712, 21536, 856},    // 7333 Hz at its own pitch
                                         StepCase{4281, 1712, 23511, 856},    // 8000 Hz
                                         StepCase{4055, 1712, 24816, 856},    // C-4 of a C2SPD 8363 instrument
                                         StepCase{4671, 3424, 10767, 1712}),  // an octave down
                         [](const testing::TestParamInfo<StepCase>& param) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores. The factor alone would not do, as 4671 appears twice.
                           return "Rate" + std::to_string(param.param.rateFactor) + "_Period" +
                                  std::to_string(param.param.period);
                         });

TEST(MixerChannel, PeriodWithoutAUsableStepChangesNothing) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  MixerChannel& c = mixer.channels[0];
  c.rateFactor = 4671;
  c.SetPeriod(1712);
  // A factor of 0 and a period of 1, which halves to 0, leave nothing to divide by, and a negative
  // period has no meaning. The valid step set beforehand shows that the old values survive.
  for (const auto& [factor, period] : std::vector<std::pair<uint32_t, int32_t>>{{0, 1712}, {4671, 1}, {4671, -1712}}) {
    c.rateFactor = factor;
    c.SetPeriod(period);
    EXPECT_EQ(c.step, 21536u) << factor << " " << period;
    EXPECT_EQ(c.period, 856) << factor << " " << period;
  }
}

TEST(MixerChannel, PanIsClampedToSixteenSteps) {
  MixerChannel c{};
  for (const auto& [asked, stored] : std::vector<std::pair<int, int>>{{20, 15}, {-3, 0}, {8, 8}, {15, 15}, {0, 0}}) {
    c.SetPan(asked);
    EXPECT_EQ(c.pan, stored) << asked;
  }
}

TEST(MixerChannel, TriggerWithoutRateFactorOrDataLeavesTheChannelIdle) {
  std::vector<uint8_t> data(16, 200);
  MixerChannel c{};
  c.outputRate = kMixerDefaultRate;
  c.SetSample(data.data(), data.data() + data.size(), nullptr, 0, kMixerUnsigned8);
  // Makes the channel look busy, so the trigger has to clear the position itself for the idle
  // check to pass.
  c.position = data.data() + 3;
  c.Trigger(1712);
  EXPECT_TRUE(c.IsIdle());
  // Start and end are equal here, so the sample is empty although its rate factor is usable.
  c.SetSample(data.data(), data.data(), nullptr, 4671, kMixerUnsigned8);
  c.Trigger(1712);
  EXPECT_TRUE(c.IsIdle());
  c.SetSample(data.data(), data.data() + data.size(), nullptr, 4671, kMixerUnsigned8);
  c.Trigger(1712);
  EXPECT_EQ(c.position, data.data());
  EXPECT_EQ(c.step, 21536u);
}

TEST(MixerChannel, TriggerNoteUsesTheOctaveShift) {
  std::vector<uint8_t> data(16, 200);
  Mixer mixer;
  PrepareMixer(mixer, 4);
  MixerChannel& c = mixer.channels[0];
  c.SetSample(data.data(), data.data() + data.size(), nullptr, 4055, kMixerUnsigned8);
  c.TriggerNote(5, 0);  // C-4 as the module player passes it
  EXPECT_EQ(c.period, 856);
  EXPECT_EQ(c.step, 24816u);
  c.TriggerNote(5, 11);
  EXPECT_EQ(c.period, 453);  // ((907 x 16) >> 5) x 2 = 906, halved
}

TEST(MixerChannel, NoteNumbersPastTheTableChangeNothing) {
  std::vector<uint8_t> data(16, 200);
  Mixer mixer;
  PrepareMixer(mixer, 4);
  MixerChannel& c = mixer.channels[0];
  c.SetSample(data.data(), data.data() + data.size(), nullptr, 4671, kMixerUnsigned8);
  // Valid notes run from 0 to 11. The channel has never been triggered, so a step still at 0 shows
  // that nothing was written.
  for (int note : {12, 13, 14, 15, -1}) {
    c.TriggerNote(5, note);
    EXPECT_TRUE(c.IsIdle()) << note;
    EXPECT_EQ(c.step, 0u) << note;
  }
}

TEST(MixerChannel, OffsetAtOrPastTheEndActsAsReachingTheEnd) {
  std::vector<uint8_t> data(10, 200);
  MixerChannel c{};
  c.SetSample(data.data(), data.data() + data.size(), nullptr, 4671, kMixerUnsigned8);
  c.SetOffset(3);
  EXPECT_EQ(c.position, data.data() + 3);
  // The last valid offset in ten bytes; 10 already equals the end.
  c.SetOffset(9);
  EXPECT_EQ(c.position, data.data() + 9);
  c.SetOffset(10);
  EXPECT_TRUE(c.IsIdle());
  // The largest offset must count as past the end too, which a pointer sum that wraps round would
  // miss.
  c.SetOffset(0xFFFFFFFFu);
  EXPECT_TRUE(c.IsIdle());
  // A looping sample goes back to its loop.
  c.SetSample(data.data(), data.data() + data.size(), data.data() + 4, 4671, kMixerUnsigned8);
  c.SetOffset(256);
  EXPECT_EQ(c.position, data.data() + 4);
  // A 16-bit sample needs two bytes left.
  c.SetSample(data.data(), data.data() + data.size(), nullptr, 4671, kMixerSigned16);
  // Offset 9 was accepted for the 8-bit sample above, but here it leaves a single byte, half a
  // sample.
  c.SetOffset(9);
  EXPECT_TRUE(c.IsIdle());
  // Without a sample there is nothing to point into.
  MixerChannel empty{};
  empty.SetOffset(5);
  EXPECT_TRUE(empty.IsIdle());
}

TEST(Mixer, InitChannelsClearsAllThirtyTwoAndClampsTheCount) {
  std::vector<uint8_t> data(16, 200);
  Mixer mixer;
  mixer.SetRate(kMixerDefaultRate);
  mixer.channels[31].SetSample(data.data(), data.data() + 16, nullptr, 4671, 0);
  mixer.channels[31].Trigger(1712);
  // Channel 31 is the last of the 32, so it shows that the clearing reaches the end of the array
  // and that 36 is cut to 32.
  mixer.InitChannels(36);
  EXPECT_EQ(mixer.channelCount, 32);
  EXPECT_TRUE(mixer.channels[31].IsIdle());
  EXPECT_EQ(mixer.channels[31].rateFactor, 0u);
  // Clearing removes the sample but leaves the channel ready for use, with the output rate and the
  // note table in place.
  EXPECT_EQ(mixer.channels[31].outputRate, kMixerDefaultRate);
  EXPECT_EQ(mixer.channels[31].noteTable, kMixerNoteTable);
  mixer.InitChannels(-2);
  EXPECT_EQ(mixer.channelCount, 0);
}

}  // namespace
