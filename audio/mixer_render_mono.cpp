// The mono mixing routine: chunks of up to 256 frames summed in 32-bit accumulators, scaled by
// 768 / channel count and written as 16-bit PCM clamped to ±32767.
#include <algorithm>
#include <cstring>

#include "audio/mixer.h"
#include "audio/mixer_loops.h"

void Mixer::RenderMono(int16_t* output, int32_t frames) {
  if (channelCount <= 0) {
    std::fill(output, output + std::max(frames, 0), int16_t{0});
    return;
  }
  const int32_t gain = 768 / channelCount;
  // Held in locals: the loops write through pointers the compiler cannot tell from these.
  MixerChannel* const last = channels + std::min<int>(channelCount, kMixerChannelCount);
  const MixerVoiceLoop* const voiceLoops = loops->mono;
  while (frames > 0) {
    const int32_t n = std::min<int32_t>(frames, accumulatorLength);
    std::memset(accumulator, 0, static_cast<size_t>(n) * sizeof(int32_t));
    for (MixerChannel* c = channels; c != last; ++c) {
      if (c->position == nullptr) continue;
      const int slot = MixerFormatSlot(c->format);
      if (slot >= 0) voiceLoops[slot](*c, accumulator, n);
    }
    loops->output(accumulator, output, n, gain, 6);
    output += n;
    frames -= n;
  }
}
