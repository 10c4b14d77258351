// The effect-channel search of the mixer device: idle channels first, then priorities lowered
// by one once started; and the effect volume's scaling.
#include <gtest/gtest.h>

#include <vector>

#include "audio/sample.h"
#include "audio/sound.h"
#include "audio/wave_out_device.h"

namespace {

// Starts one shared sample again and again at chosen priorities and checks which of the four
// effect channels the device picks. An idle channel is taken first; failing that, the first one
// whose stored priority is below the asked one. Because a start stores its priority less one, an
// equal priority can take over. The tests rely on started samples staying busy, so the order of
// the Play calls is part of each case.
class EffectChannels : public testing::Test {
 protected:
  EffectChannels() : pcm(5000, 200) {
    device.Init();
    sample.loaded = 1;
    sample.kind = kSampleKindPcm;
    sample.storage = kSampleStorageResource;
    sample.pcmData = pcm.data();
    sample.pcmLength = static_cast<uint32_t>(pcm.size());
    sample.rate = 7333;
  }

  int16_t Play(int16_t priority) {
    // Neither a channel number nor the -1 of a refusal, so an output the device left unwritten
    // would show up.
    int16_t channel = -2;
    // Finding no free channel is not an error: the call still returns 0 and only the channel
    // becomes -1.
    EXPECT_EQ(device.PlaySample(&sample, 1712, priority, &channel), 0);
    return channel;
  }

  // Declared before the sample and the device, so the bytes they point to are destroyed last.
  std::vector<uint8_t> pcm;
  Sample sample;
  WaveOutDevice device;
};

TEST_F(EffectChannels, FiveOfPriorityElevenTakeTheIdleOnesThenChannelZero) {
  std::vector<int16_t> channels;
  for (int i = 0; i < 5; ++i) channels.push_back(Play(11));
  EXPECT_EQ(channels, (std::vector<int16_t>{0, 1, 2, 3, 0}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(device.Slot(i).priority, 10) << i;
}

TEST_F(EffectChannels, PriorityOneEverywhereGivesWayToOneAndUpButNotToZero) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Play(1), i);
  EXPECT_EQ(Play(0), -1);
  EXPECT_EQ(Play(-5), -1);
  EXPECT_EQ(Play(1), 0);  // stored 0 is below 1
  EXPECT_EQ(Play(7), 0);  // the first lower one is taken, not the lowest or the oldest
}

TEST_F(EffectChannels, PriorityThirteenIsTakenOverOnlyFromThirteenUp) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Play(13), i);
  for (int16_t p : {0, 5, 12}) EXPECT_EQ(Play(p), -1) << p;
  // Each channel stores 12, which is below 13 but not below 12. This start stores 12 again in
  // channel 0, so the next request at 12 is still refused.
  EXPECT_EQ(Play(13), 0);
  EXPECT_EQ(Play(12), -1);
  EXPECT_EQ(Play(14), 0);
}

TEST_F(EffectChannels, APriorityZeroStartIsNeverTakenOver) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Play(0), i);
  // 0 less one wraps to 65535 in 16 unsigned bits, above 32767, the highest priority an int16_t
  // can ask for.
  EXPECT_EQ(device.Slot(0).priority, 65535);
  EXPECT_EQ(Play(32767), -1);
}

TEST_F(EffectChannels, AnIdleChannelWinsOverPriorities) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Play(20), i);
  device.GetMixer().channels[2].Stop();
  // The busy channels store 19, so priority 1 could not have displaced them; it gets in only
  // through the stopped channel.
  EXPECT_EQ(Play(1), 2);
}

TEST_F(EffectChannels, StartingBindsTheSampleAtTheEffectLevel) {
  ASSERT_EQ(Play(11), 0);
  const MixerChannel& c = device.GetMixer().channels[0];
  EXPECT_EQ(c.start, pcm.data());
  EXPECT_EQ(c.end, pcm.data() + pcm.size());
  EXPECT_EQ(c.position, pcm.data());
  EXPECT_EQ(c.loopStart, nullptr);
  EXPECT_EQ(c.rateFactor, 4671u);
  EXPECT_EQ(c.step, 21536u);
  // No volume has been set yet, so this is also the level the device starts with.
  EXPECT_EQ(c.volume, 256);
  EXPECT_EQ(c.pan, 8);
  EXPECT_EQ(c.format, kMixerUnsigned8);
  EXPECT_EQ(device.Slot(0).sample, &sample);
  EXPECT_EQ(device.Slot(0).period, 1712);
  EXPECT_EQ(device.Slot(0).starting, 0);
}

TEST_F(EffectChannels, NoSampleOrAnUndecodableOne) {
  int16_t channel = 5;
  EXPECT_EQ(device.PlaySample(nullptr, 1712, 11, &channel), kKLNoSample);
  EXPECT_EQ(channel, -1);
  Sample empty;
  channel = 5;
  EXPECT_EQ(device.PlaySample(&empty, 1712, 11, &channel), kKLRefused);
  EXPECT_EQ(channel, -1);
}

TEST_F(EffectChannels, TheVolumeIsScaledByTheMixersChannelCount) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Play(11), i);
  device.SetVolume(128);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(device.GetMixer().channels[i].volume, 128);  // (4 x 128) / 4
  device.GetMixer().InitChannels(13);                                                // music on channels 4 to 12
  device.SetVolume(256);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(device.GetMixer().channels[i].volume, 384);  // ((13 / 2) x 256) / 4
  // Only the four effect channels are scaled; the music channels keep their own volume.
  EXPECT_EQ(device.GetMixer().channels[4].volume, 0);
  // The device reports the volume as it was asked for, not the scaled 384.
  EXPECT_EQ(device.GetVolume(), 256);
  // A sample started later takes the plain effect volume.
  ASSERT_EQ(Play(11), 0);
  EXPECT_EQ(device.GetMixer().channels[0].volume, 256);
}

TEST_F(EffectChannels, TheWaveDeviceAnswersItsKindAndCapabilities) {
  EXPECT_EQ(device.GetKind(), 3);
  EXPECT_TRUE(device.CanControlChannels(0));
  EXPECT_TRUE(device.CanPlaySamples());
  EXPECT_EQ(device.Service(), 0);
  EXPECT_EQ(device.EffectChannelCount(), 4);
  EXPECT_EQ(device.GetMixer().channelCount, 4);
  EXPECT_EQ(device.GetMixer().outputRate, 22050);
  EXPECT_EQ(device.GetMixer().stereo, 0);
  EXPECT_EQ(device.GetMixer().tickCallback, nullptr);
}

}  // namespace
