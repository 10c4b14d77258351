// A sample played for a few output buffers on an effect channel of a bare mixer.
#include "fuzz/support/play_sample.h"

#include <algorithm>
#include <cstdint>

#include "audio/mixer.h"

namespace velbrin::fuzz {
namespace {

constexpr uint32_t kEffectRateNumerator = 34254848;  // as the sound device turns a rate into a factor

}  // namespace

void PlaySampleBriefly(const Sample& sample) {
  static Mixer mixer;
  static int16_t output[2 * 1024];
  mixer.SetRate(kMixerDefaultRate);
  mixer.InitChannels(8);
  for (uint8_t stereo : {uint8_t{0}, uint8_t{1}}) {
    mixer.stereo = stereo;
    MixerChannel& channel = mixer.channels[stereo];
    const uint32_t factor = sample.rate != 0 ? kEffectRateNumerator / sample.rate : 0;
    channel.SetSample(sample.pcmData, sample.pcmData + sample.pcmLength, nullptr, factor, kMixerUnsigned8);
    channel.SetChannelVolume(256);
    channel.SetPan(7 + stereo);
    channel.Trigger(kMixerPlainPeriod);
    for (int buffer = 0; buffer < 4; ++buffer) mixer.Render(output, 1024);
  }
  mixer.StopAll();
}

}  // namespace velbrin::fuzz
