// The stereo mixing routine: chunks of up to 128 frames, each voice split by its pan (15 all
// first, 0 all second, at 15/16), scaled by 768 / channel count and written interleaved.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "audio/mixer.h"
#include "audio/mixer_loops.h"

void Mixer::RenderStereo(int16_t* output, int32_t frames) {
  if (channelCount <= 0) {
    std::fill(output, output + 2 * static_cast<ptrdiff_t>(std::max(frames, 0)), int16_t{0});
    return;
  }
  const int32_t gain = 768 / channelCount;
  // Held in locals: the loops write through pointers the compiler cannot tell from these.
  MixerChannel* const last = channels + std::min<int>(channelCount, kMixerChannelCount);
  const MixerVoiceLoop* const voiceLoops = loops->stereo;
  const int32_t chunk = accumulatorLength / 2;
  while (frames > 0) {
    const int32_t n = std::min(frames, chunk);
    std::memset(accumulator, 0, static_cast<size_t>(2 * n) * sizeof(int32_t));
    for (MixerChannel* c = channels; c != last; ++c) {
      if (c->position == nullptr) continue;
      const int slot = MixerFormatSlot(c->format);
      if (slot >= 0) voiceLoops[slot](*c, accumulator, n);
    }
    loops->output(accumulator, output, 2 * n, gain, 5);
    output += 2 * n;
    frames -= n;
  }
}
