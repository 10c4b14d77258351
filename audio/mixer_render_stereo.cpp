// The stereo mixing routine: chunks of up to 128 frames, each voice split by its pan (15 all
// first, 0 all second, at 15/16), scaled by 768 / channel count and written interleaved.
#include <algorithm>
#include <cstring>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"

namespace {

template <int8_t kFormat>
void AccumulateStereo(MixerChannel& c, int32_t* acc, int32_t n) {
  constexpr ptrdiff_t kBytes = MixerBytesPerSample(kFormat);
  const int32_t volume = c.volume;
  const int32_t first = c.pan;
  const int32_t second = 15 - c.pan;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t v = MixerScaledSample<kFormat>(c, volume);
    acc[2 * j] += (first * v) / 16;
    acc[2 * j + 1] += (second * v) / 16;
    if (!MixerAdvance<kBytes>(c)) return;
  }
}

}  // namespace

void Mixer::RenderStereo(int16_t* output, int32_t frames) {
  if (channelCount <= 0) {
    std::fill(output, output + 2 * static_cast<ptrdiff_t>(std::max(frames, 0)), int16_t{0});
    return;
  }
  const int64_t gain = 768 / channelCount;
  const int32_t chunk = accumulatorLength / 2;
  while (frames > 0) {
    const int32_t n = std::min(frames, chunk);
    std::memset(accumulator, 0, static_cast<size_t>(2 * n) * sizeof(int32_t));
    for (int i = 0; i < channelCount; ++i) {
      MixerChannel& c = channels[i];
      if (c.position == nullptr) continue;
      switch (c.format) {
        case kMixerUnsigned8: AccumulateStereo<kMixerUnsigned8>(c, accumulator, n); break;
        case kMixerSigned8: AccumulateStereo<kMixerSigned8>(c, accumulator, n); break;
        case kMixerSigned16: AccumulateStereo<kMixerSigned16>(c, accumulator, n); break;
        default: break;
      }
    }
    for (int32_t j = 0; j < 2 * n; ++j)
      output[j] = static_cast<int16_t>(MixerClampOutput((accumulator[j] * gain) >> 5));
    output += 2 * n;
    frames -= n;
  }
}
