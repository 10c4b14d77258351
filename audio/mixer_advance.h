// The mixer's per-frame step through a channel's sample, shared by the mono and stereo routines.
#pragma once

#include <algorithm>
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

// How many frames, at most `most`, a voice plays from its position with every step landing on
// a whole sample, so that none of them needs the end test (the frame after them steps past the
// end). The fraction is below 65536, as every step leaves it.
template <ptrdiff_t kBytes>
inline int32_t MixerFramesBeforeEnd(const MixerChannel& c, int32_t most) {
  if (c.step == 0) return most;
  // After k steps the voice is (fraction + k x step) >> 16 samples on, which must stay below
  // the whole samples left.
  const uint64_t whole = static_cast<uint64_t>(c.end - c.position) / kBytes;
  // Far from the end (the usual case) every frame fits, and no division is needed.
  if (c.fraction + static_cast<uint64_t>(most) * c.step < (whole << 16)) return most;
  const uint64_t room = (whole << 16) - c.fraction - 1;
  return static_cast<int32_t>(std::min<uint64_t>(room / c.step, static_cast<uint64_t>(most)));
}

// The whole 16-frame blocks, at most `most`, that a vector loop can run from a voice's position
// reading 16 bytes at the start of each block: every load stays inside the sample and the last
// step lands on a whole sample. For 8-bit voices stepping at most one sample a frame, with at
// least 16 bytes left and a fraction below 65536.
inline int32_t MixerVectorBlocks(const MixerChannel& c, int32_t most) {
  const uint64_t left = static_cast<uint64_t>(c.end - c.position);
  if (most <= 0 || left < 16) return 0;
  if (c.step == 0) return most;
  // Block b loads at (fraction + 16 b step) >> 16, which must stay at or below left - 16.
  const uint64_t blockStep = 16 * static_cast<uint64_t>(c.step);
  const uint64_t most64 = static_cast<uint64_t>(most);
  // Far from the end (the usual case) every block fits, and no division is needed.
  if (c.fraction + (most64 - 1) * blockStep < ((left - 15) << 16) && ((c.fraction + most64 * blockStep) >> 16) < left)
    return most;
  const uint64_t loads = ((((left - 15) << 16) - c.fraction - 1) / blockStep) + 1;
  uint64_t blocks = std::min<uint64_t>(loads, most64);
  // With steps of at most one sample the last block ends at most one sample past its load.
  if (((c.fraction + blocks * blockStep) >> 16) >= left) --blocks;
  return static_cast<int32_t>(blocks);
}

inline int32_t MixerClampOutput(int64_t v) {
  if (v > 32767) return 32767;
  if (v < -32767) return -32767;
  return static_cast<int32_t>(v);
}

inline int32_t MixerRead16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

// The sample at p in a format, times the volume.
template <int8_t kFormat>
inline int32_t MixerScaledAt(const uint8_t* p, int32_t volume) {
  if constexpr (kFormat == kMixerUnsigned8)
    return (static_cast<int32_t>(*p) - 128) * volume;
  else if constexpr (kFormat == kMixerSigned8)
    return static_cast<int32_t>(static_cast<int8_t>(*p)) * volume;
  else
    return (MixerRead16(p) * volume) / 256;
}

// The sample under the play position of a voice in its format, times the volume.
template <int8_t kFormat>
inline int32_t MixerScaledSample(const MixerChannel& c, int32_t volume) {
  return MixerScaledAt<kFormat>(c.position, volume);
}

// A voice's share of a sample on the first and the second output channel: 15 is all first.
inline int32_t MixerFirstShare(int32_t pan, int32_t v) { return (pan * v) / 16; }
inline int32_t MixerSecondShare(int32_t pan, int32_t v) { return ((15 - pan) * v) / 16; }

// One frame of an 8- or 16-bit voice the plain way, mono or interleaved stereo: false when the
// voice went idle.
template <int8_t kFormat, bool kStereo>
inline bool MixerPlainFrame(MixerChannel& c, int32_t* acc, int32_t j) {
  const int32_t v = MixerScaledSample<kFormat>(c, c.volume);
  if constexpr (kStereo) {
    acc[2 * j] += MixerFirstShare(c.pan, v);
    acc[2 * j + 1] += MixerSecondShare(c.pan, v);
  } else {
    acc[j] += v;
  }
  return MixerAdvance<MixerBytesPerSample(kFormat)>(c);
}
