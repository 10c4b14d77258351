// The mixer's inner loops in plain C++, and the choice of a set for this CPU. Between the frames
// where it reaches the end of its sample, a voice runs a loop with no end test, its position
// kept as one 16.16 count.
#include "audio/mixer_loops.h"

#include <algorithm>
#include <cstddef>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"

namespace {

// k frames of a voice that stay inside its sample (MixerFramesBeforeEnd); `add` takes the
// frame and the scaled sample.
template <int8_t kFormat, typename Add>
inline void RunInside(MixerChannel& c, int32_t k, int32_t volume, Add add) {
  constexpr ptrdiff_t kBytes = MixerBytesPerSample(kFormat);
  const uint8_t* p = c.position;
  const uint64_t step = c.step;
  uint64_t at = c.fraction;  // 16.16 samples from p
  for (int32_t m = 0; m < k; ++m) {
    add(m, MixerScaledAt<kFormat>(p + static_cast<ptrdiff_t>(at >> 16) * kBytes, volume));
    at += step;
  }
  c.position = p + static_cast<ptrdiff_t>(at >> 16) * kBytes;
  c.fraction = static_cast<uint32_t>(at & 0xFFFF);
}

// n frames of a voice: runs inside the sample, each followed by the one frame that steps past
// its end (to the loop start, or idle).
template <int8_t kFormat, typename Add>
inline void Voice(MixerChannel& c, int32_t n, Add add) {
  constexpr ptrdiff_t kBytes = MixerBytesPerSample(kFormat);
  const int32_t volume = c.volume;
  int32_t j = 0;
  // A fraction of a whole sample or more is never left by a step: take it one plain frame.
  if (c.fraction > 0xFFFF) {
    add(j++, MixerScaledSample<kFormat>(c, volume));
    if (!MixerAdvance<kBytes>(c)) return;
  }
  while (j < n) {
    const int32_t k = MixerFramesBeforeEnd<kBytes>(c, n - j);
    RunInside<kFormat>(c, k, volume, [&](int32_t m, int32_t v) { add(j + m, v); });
    j += k;
    if (j == n) return;
    add(j++, MixerScaledSample<kFormat>(c, volume));
    if (!MixerAdvance<kBytes>(c)) return;
  }
}

template <int8_t kFormat>
void Mono(MixerChannel& c, int32_t* acc, int32_t n) {
  Voice<kFormat>(c, n, [acc](int32_t j, int32_t v) { acc[j] += v; });
}

template <int8_t kFormat>
void Stereo(MixerChannel& c, int32_t* acc, int32_t n) {
  const int32_t pan = c.pan;
  Voice<kFormat>(c, n, [acc, pan](int32_t j, int32_t v) {
    acc[2 * j] += MixerFirstShare(pan, v);
    acc[2 * j + 1] += MixerSecondShare(pan, v);
  });
}

void Output(const int32_t* acc, int16_t* out, int32_t n, int32_t gain, int shift) {
  for (int32_t j = 0; j < n; ++j)
    out[j] = static_cast<int16_t>(MixerClampOutput((static_cast<int64_t>(acc[j]) * gain) >> shift));
}

const MixerLoops kPortable = {
    "portable",
    {Mono<kMixerUnsigned8>, Mono<kMixerSigned8>, Mono<kMixerSigned16>},
    {Stereo<kMixerUnsigned8>, Stereo<kMixerSigned8>, Stereo<kMixerSigned16>},
    Output,
};

}  // namespace

const MixerLoops& MixerPortableLoops() { return kPortable; }

const MixerLoops& MixerBestLoops() {
  if (const MixerLoops* wide = MixerAvx2Loops()) return *wide;
  if (const MixerLoops* narrow = MixerSse41Loops()) return *narrow;
  return kPortable;
}
