// The mixer's per-frame step through a channel's sample, shared by the mono and stereo routines.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/mixer.h"

// Bytes of one source sample of a format (16-bit samples take two).
inline constexpr ptrdiff_t MixerBytesPerSample(int8_t format) { return format == kMixerSigned16 ? 2 : 1; }

// The channel reached the end of its sample: it resumes at the loop start, or goes idle when
// the sample does not loop or the loop start lies outside the sample.
inline void MixerWrapToLoop(MixerChannel& c) {
  const uint8_t* loop = c.loopStart;
  if (loop != nullptr && (loop < c.start || c.end - loop < MixerBytesPerSample(c.format))) loop = nullptr;
  c.position = loop;
}

// Moves a channel on by one output frame, keeping the fraction across a loop. false when the
// channel went idle. The position never passes end: a jump is measured against what is left.
template <ptrdiff_t kBytes>
inline bool MixerAdvance(MixerChannel& c) {
  const uint64_t t = static_cast<uint64_t>(c.fraction) + c.step;
  c.fraction = static_cast<uint32_t>(t & 0xFFFF);
  const uint64_t jump = (t >> 16) * static_cast<uint64_t>(kBytes);
  const uint64_t left = static_cast<uint64_t>(c.end - c.position);
  if (jump + kBytes <= left) {
    c.position += jump;
    return true;
  }
  MixerWrapToLoop(c);
  return c.position != nullptr;
}

inline int32_t MixerClampOutput(int64_t v) {
  if (v > 32767) return 32767;
  if (v < -32767) return -32767;
  return static_cast<int32_t>(v);
}

inline int32_t MixerRead16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

// The sample under the play position of a voice in its format, times the volume.
template <int8_t kFormat>
inline int32_t MixerScaledSample(const MixerChannel& c, int32_t volume) {
  if constexpr (kFormat == kMixerUnsigned8)
    return (static_cast<int32_t>(*c.position) - 128) * volume;
  else if constexpr (kFormat == kMixerSigned8)
    return static_cast<int32_t>(static_cast<int8_t>(*c.position)) * volume;
  else
    return (MixerRead16(c.position) * volume) / 256;
}
