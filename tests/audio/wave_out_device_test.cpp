// The wave-output device on the headless platform: opening with the device search, the two
// buffers refilled as the clock advances, draining at close, and FillBuffer's failure paths.
#include "audio/wave_out_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/sample.h"
#include "platform/plat_clock.h"
#include "platform/plat_wave.h"
#include "platform/plat_window.h"
#include "tests/audio/audio_helpers.h"
#include "tests/support/headless.h"

namespace {

using velbrin::test::PrepareMixer;

// The frames of a 16-bit WAV file as the headless output writes it (44-byte header).
struct WavData {
  uint16_t channels = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

WavData ReadWav(const std::string& path) {
  const std::string bytes = velbrin::test::ReadWholeFile(path);
  WavData w;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0) return w;
  std::memcpy(&w.channels, bytes.data() + 22, 2);
  std::memcpy(&w.rate, bytes.data() + 24, 4);
  uint32_t size = 0;
  std::memcpy(&size, bytes.data() + 40, 4);
  EXPECT_EQ(size, bytes.size() - 44);
  w.samples.resize(size / 2);
  std::memcpy(w.samples.data(), bytes.data() + 44, w.samples.size() * 2);
  return w;
}

class WaveOutput : public testing::Test {
 protected:
  WaveOutput() : platform(dir), wavPath(dir.File("out.wav")), pcm(30000) {
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(128 + ((i * 5) % 90) - 45);
    plat::SetWaveOutputFile(wavPath);
    device.Init();
  }
  ~WaveOutput() override {
    device.Enable(false);
    plat::SetWaveOutputFile("");
    plat::SetWaveTestDevices(-1, 0);
  }

  // The same voice on the device's mixer and on a reference mixer.
  void StartVoice(Mixer& mixer) {
    MixerChannel& c = mixer.channels[1];
    c.SetSample(pcm.data(), pcm.data() + pcm.size(), nullptr, 4671, kMixerUnsigned8);
    c.SetChannelVolume(256);
    c.SetPan(12);
    c.Trigger(1712);
    c.fraction = 0;  // a trigger keeps the fraction of the voice's last play
  }

  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform;
  std::string wavPath;
  std::vector<uint8_t> pcm;
  WaveOutDevice device;
};

TEST_F(WaveOutput, EnablingTwiceChangesNothingAndDisablingUnopenedFreesNothing) {
  EXPECT_EQ(device.Enable(false), 0);
  EXPECT_FALSE(device.IsOutputOpen());
  ASSERT_EQ(device.Enable(true), 0);
  ASSERT_TRUE(device.IsOutputOpen());
  EXPECT_EQ(device.Enable(true), 0);
  EXPECT_TRUE(device.IsOutputOpen());
  EXPECT_EQ(device.Enable(false), 0);
  EXPECT_FALSE(device.IsOutputOpen());
  EXPECT_EQ(device.Enable(false), 0);
}

TEST_F(WaveOutput, TheSearchTakesTheFirstDeviceThatAcceptsTheFormat) {
  plat::SetWaveTestDevices(3, 2);
  ASSERT_EQ(device.Enable(true), 0);
  EXPECT_EQ(device.OutputDeviceIndex(), 2u);
  device.Enable(false);
  plat::SetWaveTestDevices(3, 3);
  EXPECT_EQ(device.Enable(true), -1);
  EXPECT_FALSE(device.IsOutputOpen());
  plat::SetWaveTestDevices(0, 0);
  EXPECT_EQ(device.Enable(true), -1);
}

TEST_F(WaveOutput, BuffersAreMixedAsTheyArePlayedAndTakenBackAtClose) {
  for (bool stereo : {false, true}) {
    SCOPED_TRACE(stereo ? "stereo" : "mono");
    Mixer reference;
    PrepareMixer(reference, 4, stereo);
    StartVoice(reference);
    device.GetMixer().stereo = stereo;
    StartVoice(device.GetMixer());

    ASSERT_EQ(device.Enable(true), 0);
    plat::AdvanceClock(1000);
    // 22050 frames played: 11 buffers done and refilled, the 12th playing, the 13th queued.
    EXPECT_FALSE(device.GetMixer().channels[1].IsIdle());
    // Output off takes the queued buffers back from the device at once: no time passes (the
    // program quits without waiting for them to be heard), and the file holds what was played.
    const uint32_t before = plat::GetTickCount();
    device.Enable(false);
    EXPECT_EQ(plat::GetTickCount(), before);

    const WavData wav = ReadWav(wavPath);
    const int channels = stereo ? 2 : 1;
    EXPECT_EQ(wav.channels, channels);
    EXPECT_EQ(wav.rate, 22050u);
    ASSERT_EQ(wav.samples.size(), static_cast<size_t>(22050 * channels));  // 1 s
    std::vector<int16_t> expected(static_cast<size_t>(22050 * channels));
    reference.Render(expected.data(), 22050);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), wav.samples.begin()));
  }
}

TEST_F(WaveOutput, OutputOffKeepsTheVoicesWhereTheyWere) {
  StartVoice(device.GetMixer());
  ASSERT_EQ(device.Enable(true), 0);
  plat::AdvanceClock(300);
  device.Enable(false);
  const uint8_t* position = device.GetMixer().channels[1].position;
  ASSERT_NE(position, nullptr);
  plat::AdvanceClock(500);
  EXPECT_EQ(device.GetMixer().channels[1].position, position);
  ASSERT_EQ(device.Enable(true), 0);  // both buffers are rendered at once
  EXPECT_GT(device.GetMixer().channels[1].position, position);
}

TEST(WaveOutFillBuffer, AQueuedBufferIsLeftAndFailuresLeaveItFree) {
  Mixer mixer;
  PrepareMixer(mixer, 4);
  plat::CriticalSection lock;
  std::atomic<bool> running{true};
  std::vector<int16_t> data(2000, 77);
  plat::WaveHeader headers[2];
  for (plat::WaveHeader& h : headers) {
    h.data = reinterpret_cast<uint8_t*>(data.data());
    h.bufferLength = 4000;
  }
  WaveOutDevice::OutputContext context{{&mixer, &lock}, headers, &running};

  headers[0].flags = plat::WHDR_PREPARED;  // still queued
  EXPECT_EQ(WaveOutDevice::FillBuffer(0, &headers[0], &context), 0);
  EXPECT_EQ(data[0], 77);

  // Played (done), but the device is gone: rendered, then the prepare fails and the flags
  // stay 0 so the next done message tries again.
  headers[0].flags = plat::WHDR_DONE | plat::WHDR_PREPARED;
  EXPECT_EQ(WaveOutDevice::FillBuffer(12345, &headers[0], &context), 0);
  EXPECT_EQ(headers[0].flags, 0u);
  EXPECT_EQ(data[0], 0);

  // Stopping: a done buffer is released and nothing is rendered.
  running = false;
  data.assign(2000, 77);
  headers[0].flags = plat::WHDR_DONE | plat::WHDR_PREPARED;
  EXPECT_EQ(WaveOutDevice::FillBuffer(12345, &headers[0], &context), 1);
  EXPECT_EQ(headers[0].flags, 0u);
  EXPECT_EQ(data[0], 77);
}

}  // namespace
