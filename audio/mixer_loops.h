// The mixer's inner loops, one set per kind of machine: adding one voice into the accumulator
// (mono, or interleaved stereo) and turning the accumulator into 16-bit PCM. Every set gives
// the same samples; the vector ones are only faster.
#pragma once

#include <cstdint>

#include "audio/mixer.h"

// Adds up to n frames of voice c into acc (n entries, or 2n interleaved in stereo) and moves
// its play position on; stops early when the voice goes idle.
using MixerVoiceLoop = void (*)(MixerChannel& c, int32_t* acc, int32_t n);
// out[j] = (acc[j] x gain) >> shift, clamped to ±32767, for n entries; gain is 1 … 768.
using MixerOutputLoop = void (*)(const int32_t* acc, int16_t* out, int32_t n, int32_t gain, int shift);

struct MixerLoops {
  const char* name;  // "portable", "sse4.1" or "avx2"
  // Indexed by MixerFormatSlot: unsigned 8-bit, signed 8-bit, signed 16-bit.
  MixerVoiceLoop mono[3];
  MixerVoiceLoop stereo[3];
  MixerOutputLoop output;
};

// The slot of a format in MixerLoops, or -1 for a format that is never mixed.
inline int MixerFormatSlot(int8_t format) {
  return format == kMixerUnsigned8 ? 0 : format == kMixerSigned8 ? 1 : format == kMixerSigned16 ? 2 : -1;
}

// Plain C++, for every machine.
const MixerLoops& MixerPortableLoops();
// The x86 vector sets where this build and this CPU have them, else null.
const MixerLoops* MixerSse41Loops();
const MixerLoops* MixerAvx2Loops();
// What a new mixer uses: the widest set this CPU runs.
const MixerLoops& MixerBestLoops();
