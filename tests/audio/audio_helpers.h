// Helpers of the audio tests: WAVE bytes built in code, and mixers set up with one voice.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "audio/mixer.h"
#include "core/byte_order.h"

namespace velbrin::test {

// A RIFF WAVE file with a 16-byte format chunk at the given rate and the chunks in order, each
// written exactly as given (no pad byte after an odd size).
inline std::vector<uint8_t> WaveBytes(uint32_t rate,
                                      const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks) {
  std::vector<uint8_t> body = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  KLAppendLE32(body, 16);
  body.insert(body.end(), {1, 0, 1, 0});
  KLAppendLE32(body, rate);
  KLAppendLE32(body, rate);
  body.insert(body.end(), {1, 0, 8, 0});
  for (const auto& [id, bytes] : chunks) {
    body.insert(body.end(), id.begin(), id.end());
    KLAppendLE32(body, static_cast<uint32_t>(bytes.size()));
    body.insert(body.end(), bytes.begin(), bytes.end());
  }
  std::vector<uint8_t> file = {'R', 'I', 'F', 'F'};
  KLAppendLE32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// A mixer at 22050 Hz mixing count channels.
inline void PrepareMixer(Mixer& mixer, int count, bool stereo = false) {
  mixer.SetRate(kMixerDefaultRate);
  mixer.InitChannels(count);
  mixer.stereo = stereo ? 1 : 0;
}

// Binds bytes to channel c and plays them at one source sample per output frame.
inline void PlayAtUnitStep(Mixer& mixer, int c, const std::vector<uint8_t>& bytes, int8_t format, int16_t volume,
                           const uint8_t* loopStart = nullptr) {
  MixerChannel& ch = mixer.channels[c];
  ch.SetSample(bytes.data(), bytes.data() + bytes.size(), loopStart, 4671, format);
  ch.SetChannelVolume(volume);
  ch.Trigger(1712);
  ch.step = 0x10000;
}

}  // namespace velbrin::test
