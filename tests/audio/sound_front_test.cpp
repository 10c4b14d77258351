// The audio front on the headless platform: start-up with the stored settings, playing and
// steering effects, volumes, the sound mode, and shut-down.
#include <gtest/gtest.h>

#include <vector>

#include "audio/sample.h"
#include "audio/sound.h"
#include "audio/sound_state.h"
#include "audio/wave_out_device.h"
#include "framework/kl_app.h"
#include "platform/plat_probes.h"
#include "platform/plat_resources.h"
#include "platform/plat_wave.h"
#include "tests/support/headless.h"

namespace {

// Drives the sound calls on a headless platform and checks what they leave in the mixer, the
// settings and the global sound state. Stored settings, platform type, test devices and extra
// resources are put in place before KLStartSound, which opens the output and fills the sound
// table. KLPlaySound then hands back a channel number, which the pan and period calls take to
// steer that voice. The sound state is global, so the fixture resets it before and after each
// test.
class SoundFront : public testing::Test {
 protected:
  SoundFront() : platform(dir) { KLResetSound(); }
  // Runs while platform and dir still exist; the test devices are global too, so a changed setting
  // must not reach the next test.
  ~SoundFront() override {
    KLResetSound();
    plat::SetWaveTestDevices(-1, 0);
  }

  Mixer& mixer() { return KLGetMixerDevice()->GetMixer(); }

  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform;
};

TEST_F(SoundFront, FirstStartSetsBothVolumesTo256AndOpensOutput) {
  ASSERT_TRUE(platform.started());
  ASSERT_EQ(KLStartSound(), 0);
  EXPECT_EQ(gKLSettings.audioInitialised, 1);
  EXPECT_EQ(gKLSettings.musicVolume, 256);
  EXPECT_EQ(gKLSettings.effectVolume, 256);
  EXPECT_EQ(KLGetSoundEffectVolume(), 256);
  EXPECT_EQ(KLGetSoundDeviceKind(), 3);
  auto* device = static_cast<WaveOutDevice*>(gKLAudio.soundDevice);
  EXPECT_TRUE(device->IsOutputOpen());
  EXPECT_EQ(mixer().stereo, 0);  // the desktop answers as a Smartphone: mono
}

TEST_F(SoundFront, StoredSettingsAreKeptAndApplied) {
  // With this at 1 the start keeps the stored volumes; a first start would write 256 over both.
  gKLSettings.audioInitialised = 1;
  gKLSettings.effectVolume = 128;
  gKLSettings.musicVolume = 64;
  ASSERT_EQ(KLStartSound(), 0);
  EXPECT_EQ(gKLSettings.effectVolume, 128);
  EXPECT_EQ(gKLSettings.musicVolume, 64);
  int16_t channel = -2;
  ASSERT_EQ(KLPlaySound(4000, 11, &channel), 0);
  ASSERT_EQ(channel, 0);
  EXPECT_EQ(mixer().channels[0].volume, 128);
}

TEST_F(SoundFront, IdsWithoutASampleGiveMinusOne) {
  ASSERT_EQ(KLStartSound(), 0);
  for (int id : {4002, 4032, 3999, 4006, 4031, 0, 70000}) {
    // A preset other than -1 shows that the failing call itself writes the -1.
    int16_t channel = 7;
    EXPECT_EQ(KLPlaySound(id, 11, &channel), -1) << id;
    EXPECT_EQ(channel, -1) << id;
  }
  // A refused play must not take a channel, so the valid play below still gets channel 0.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(mixer().channels[i].IsIdle());
  int16_t channel = -2;
  EXPECT_EQ(KLPlaySound(4008, 11, &channel), 0);
  EXPECT_EQ(channel, 0);
  EXPECT_FALSE(mixer().channels[0].IsIdle());
}

TEST_F(SoundFront, PanAndPeriodSteerAPlayingEffect) {
  ASSERT_EQ(KLStartSound(), 0);
  int16_t channel = -2;
  ASSERT_EQ(KLPlaySound(4001, 11, &channel), 0);
  MixerChannel& c = mixer().channels[channel];
  // Pan is held to 0..15: 20 is stored as 15 and -3 as 0, and the call still returns 0.
  for (const auto& [asked, stored] : std::vector<std::pair<int, int>>{{20, 15}, {-3, 0}, {5, 5}}) {
    EXPECT_EQ(KLSetSoundPan(channel, asked), 0);
    EXPECT_EQ(c.pan, stored) << asked;
  }
  // -1 is the channel a failed KLPlaySound hands back, so steering it is refused.
  EXPECT_EQ(KLSetSoundPan(-1, 8), kKLRefused);
  EXPECT_EQ(KLSetSoundPeriod(-1, 1712), kKLRefused);
  const uint8_t* position = c.position;
  EXPECT_EQ(KLSetSoundPeriod(channel, 3424), 0);
  EXPECT_EQ(c.step, 10767u);
  EXPECT_EQ(c.position, position);  // not restarted
  // A channel beyond the mixer's count is left alone.
  EXPECT_EQ(KLSetSoundPan(9, 3), 0);
  EXPECT_EQ(mixer().channels[9].pan, 0);
}

TEST_F(SoundFront, TheEffectVolumeReadsZeroInModeOne) {
  ASSERT_EQ(KLStartSound(), 0);
  // Above the initial 256, and not cut down to it.
  KLSetSoundEffectVolume(320);
  EXPECT_EQ(KLGetSoundEffectVolume(), 320);
  KLSetSoundMode(kKLSoundModeOff);
  EXPECT_EQ(KLGetSoundMode(), 1u);
  EXPECT_EQ(KLGetSoundEffectVolume(), 0);
  EXPECT_EQ(gKLSettings.effectVolume, 320);  // the stored volume stays
  KLSetSoundMode(kKLSoundModeOn);
  EXPECT_EQ(KLGetSoundEffectVolume(), 320);
  KLSetSoundMode(0);
  EXPECT_EQ(KLGetSoundEffectVolume(), 320);
}

TEST_F(SoundFront, OtherPlatformFamiliesPlayInStereo) {
  plat::SetPlatformType(u"PocketPC");
  ASSERT_EQ(KLStartSound(), 0);
  EXPECT_EQ(mixer().stereo, 1);
}

TEST_F(SoundFront, ACompressedEffectIsDecodedAtItsFirstPlay) {
  // Added before the start, which fills the table; entry 2 is id 4002. Two samples per byte make
  // 600 of these 300.
  plat::AddResource("aPCM", 4002, std::vector<uint8_t>(300, 0x31));
  ASSERT_EQ(KLStartSound(), 0);
  Sample* s = gKLAudio.soundTable[2];
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, kSampleKindCompressed);
  int16_t channel = -2;
  ASSERT_EQ(KLPlaySound(4002, 11, &channel), 0);
  EXPECT_EQ(s->kind, kSampleKindPcm);
  EXPECT_EQ(s->rate, 8000);
  EXPECT_EQ(s->pcmLength, 600u);
  EXPECT_EQ(mixer().channels[channel].step, 23511u);
}

TEST_F(SoundFront, NoOutputDeviceFailsTheStart) {
  plat::SetWaveTestDevices(0, 0);
  EXPECT_EQ(KLStartSound(), -1);
  // Two devices, 0 and 1, but the first to accept the format would be 2, so the search runs out.
  plat::SetWaveTestDevices(2, 2);
  EXPECT_EQ(KLStartSound(), -1);
  // A failed start leaves the device object in place with its output closed, unlike KLStopSound,
  // which nulls the pointer.
  EXPECT_FALSE(static_cast<WaveOutDevice*>(gKLAudio.soundDevice)->IsOutputOpen());
}

TEST_F(SoundFront, StopReleasesEverythingAndEnableNeedsADevice) {
  ASSERT_EQ(KLStartSound(), 0);
  KLStopSound();
  EXPECT_EQ(gKLAudio.soundDevice, nullptr);
  EXPECT_EQ(gKLAudio.soundTable, nullptr);
  EXPECT_EQ(KLEnableSound(1), -1);
  EXPECT_EQ(KLServiceSound(), 0);
  EXPECT_EQ(KLGetSoundDeviceKind(), 0);
  KLStopSound();  // nothing to do the second time
}

}  // namespace
