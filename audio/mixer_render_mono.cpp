// The mono mixing routine: chunks of up to 256 frames summed in 32-bit accumulators, scaled by
// 768 / channel count and written as 16-bit PCM clamped to ±32767.
#include <algorithm>
#include <cstring>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"

namespace {

// Adds up to n frames of one channel into acc; stops early when the channel goes idle.
template <int8_t kFormat>
void AccumulateMono(MixerChannel& c, int32_t* acc, int32_t n) {
  constexpr ptrdiff_t kBytes = MixerBytesPerSample(kFormat);
  const int32_t volume = c.volume;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t v = MixerScaledSample<kFormat>(c, volume);
    acc[j] += v;
    if (!MixerAdvance<kBytes>(c)) return;
  }
}

}  // namespace

void Mixer::RenderMono(int16_t* output, int32_t frames) {
  if (channelCount <= 0) {
    std::fill(output, output + std::max(frames, 0), int16_t{0});
    return;
  }
  const int64_t gain = 768 / channelCount;
  while (frames > 0) {
    const int32_t n = std::min<int32_t>(frames, accumulatorLength);
    std::memset(accumulator, 0, static_cast<size_t>(n) * sizeof(int32_t));
    for (int i = 0; i < channelCount; ++i) {
      MixerChannel& c = channels[i];
      if (c.position == nullptr) continue;
      switch (c.format) {
        case kMixerUnsigned8: AccumulateMono<kMixerUnsigned8>(c, accumulator, n); break;
        case kMixerSigned8: AccumulateMono<kMixerSigned8>(c, accumulator, n); break;
        case kMixerSigned16: AccumulateMono<kMixerSigned16>(c, accumulator, n); break;
        default: break;
      }
    }
    for (int32_t j = 0; j < n; ++j) output[j] = static_cast<int16_t>(MixerClampOutput((accumulator[j] * gain) >> 6));
    output += n;
    frames -= n;
  }
}
