// What the vector loop sets share for an 8-bit voice: the steps their blocks can serve, and the
// walk through a chunk that gives the blocks the frames clear of the sample's end and the plain
// step the frames near it.
#pragma once

#include <cstdint>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"
#include "audio/mixer_loops.h"

// The steps one 16-byte load serves 16 frames with: (65535 + 15 x step) >> 16 stays below 16.
inline constexpr uint32_t kMixerLargestVectorStep = 0x10000;

// n frames of an 8-bit voice: vector blocks where they fit, plain frames up to the sample's end
// and across it, and vector blocks again from the loop start. kVectorFrames is the set's own
// block loop: it adds as many frames as its blocks can without leaving the sample and answers
// how many. Faster voices take the portable loop. Each set calls it from a function compiled
// for its instructions, into which it is always inlined, so that its block loop is inlined too.
template <int8_t kFormat, bool kStereo, int32_t (*kVectorFrames)(MixerChannel&, int32_t*, int32_t)>
[[gnu::always_inline]] inline void MixerVectorVoice8Bit(MixerChannel& c, int32_t* acc, int32_t n) {
  constexpr int kStride = kStereo ? 2 : 1;
  if (c.step > kMixerLargestVectorStep) {
    const MixerLoops& portable = MixerPortableLoops();
    (kStereo ? portable.stereo : portable.mono)[MixerFormatSlot(kFormat)](c, acc, n);
    return;
  }
  int32_t j = 0;
  if (c.fraction > 0xFFFF && !MixerPlainFrame<kFormat, kStereo>(c, acc, j++)) return;
  while (j < n) {
    j += kVectorFrames(c, acc + j * kStride, n - j);
    // No step of these leaves the sample; the one after them does, unless the chunk ends first.
    for (int32_t k = MixerFramesBeforeEnd<1>(c, n - j); k > 0; --k) MixerPlainFrame<kFormat, kStereo>(c, acc, j++);
    if (j < n && !MixerPlainFrame<kFormat, kStereo>(c, acc, j++)) return;
  }
}
