// The mixer's inner loops with SSE4.1, chosen at run time on x86 CPUs that have it: 8-bit
// voices stepping at most one source sample a frame (the usual case of module music) take 16
// frames at a time from one 16-byte load, each frame's byte picked by a shuffle; other voices,
// and the frames near a sample's end, take the portable loops' way.
#include "audio/mixer_loops.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstddef>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"
#include "audio/mixer_vector_voice.h"

#define MIXER_SSE41 __attribute__((target("sse4.1")))

namespace {

// The scaled samples of four frames from bytes (the 16 bytes at the position, signed ones
// flipped to unsigned). control holds the frames' 16.16 offsets (all below 16 samples) plus
// 0x80000000: a lane's third byte is then its sample's offset and its top byte selects zero,
// so the sample lands in the high half of the lane, which the multiply-add scales by the
// volume; whatever the two fraction bytes pick into the low half is multiplied by 0.
MIXER_SSE41 inline __m128i FourSamples(__m128i bytes, __m128i control, __m128i volume, __m128i bias) {
  return _mm_sub_epi32(_mm_madd_epi16(_mm_shuffle_epi8(bytes, control), volume), bias);
}

// (x x share) / 16, rounded towards zero as the portable loops' division is.
MIXER_SSE41 inline __m128i Share(__m128i x, __m128i share) {
  const __m128i product = _mm_mullo_epi32(x, share);
  return _mm_srai_epi32(_mm_add_epi32(product, _mm_srli_epi32(_mm_srai_epi32(product, 31), 28)), 4);
}

MIXER_SSE41 inline void AddTo(int32_t* acc, __m128i v) {
  __m128i* p = reinterpret_cast<__m128i*>(acc);
  _mm_storeu_si128(p, _mm_add_epi32(_mm_loadu_si128(p), v));
}

// Adds four frames of samples into acc: mono one entry a frame, stereo two.
template <bool kStereo>
MIXER_SSE41 inline void AddFour(int32_t* acc, __m128i samples, __m128i first, __m128i second) {
  if constexpr (kStereo) {
    const __m128i a = Share(samples, first);
    const __m128i b = Share(samples, second);
    AddTo(acc, _mm_unpacklo_epi32(a, b));
    AddTo(acc + 4, _mm_unpackhi_epi32(a, b));
  } else {
    (void)first;
    (void)second;
    AddTo(acc, samples);
  }
}

MIXER_SSE41 inline __m128i LoadBytes(const uint8_t* p, __m128i flip) {
  return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), flip);
}

// Frames of an 8-bit voice in blocks of 16 (as many as MixerVectorBlocks allows), then of 4
// while they fit; answers the frames done.
template <bool kStereo, bool kSigned>
MIXER_SSE41 int32_t VectorFrames(MixerChannel& c, int32_t* acc, int32_t n) {
  constexpr int kStride = kStereo ? 2 : 1;
  const int32_t s = static_cast<int32_t>(c.step);
  const __m128i volume = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(c.volume & 0xFFFF) << 16));
  const __m128i bias = _mm_set1_epi32(128 * c.volume);
  const __m128i flip = _mm_set1_epi8(kSigned ? static_cast<char>(0x80) : 0);
  const __m128i first = _mm_set1_epi32(c.pan);
  const __m128i second = _mm_set1_epi32(15 - c.pan);
  const __m128i four = _mm_set1_epi32(4 * s);
  const __m128i steps0 =
      _mm_add_epi32(_mm_setr_epi32(0, s, 2 * s, 3 * s), _mm_set1_epi32(static_cast<int32_t>(0x80000000u)));
  const __m128i steps1 = _mm_add_epi32(steps0, four);
  const __m128i steps2 = _mm_add_epi32(steps1, four);
  const __m128i steps3 = _mm_add_epi32(steps2, four);
  const uint8_t* p = c.position;
  const uint32_t step = c.step;
  uint32_t fraction = c.fraction;
  const int32_t blocks = MixerVectorBlocks(c, n / 16);
  int32_t* a = acc;
  for (int32_t b = 0; b < blocks; ++b) {
    const __m128i bytes = LoadBytes(p, flip);
    const __m128i from = _mm_set1_epi32(static_cast<int32_t>(fraction));
    AddFour<kStereo>(a, FourSamples(bytes, _mm_add_epi32(from, steps0), volume, bias), first, second);
    AddFour<kStereo>(a + 4 * kStride, FourSamples(bytes, _mm_add_epi32(from, steps1), volume, bias), first, second);
    AddFour<kStereo>(a + 8 * kStride, FourSamples(bytes, _mm_add_epi32(from, steps2), volume, bias), first, second);
    AddFour<kStereo>(a + 12 * kStride, FourSamples(bytes, _mm_add_epi32(from, steps3), volume, bias), first, second);
    const uint32_t after = fraction + 16 * step;
    p += after >> 16;
    fraction = after & 0xFFFF;
    a += 16 * kStride;
  }
  int32_t j = 16 * blocks;
  while (n - j >= 4 && c.end - p >= 16) {
    const uint32_t after = fraction + 4 * step;
    if ((after >> 16) >= static_cast<uint32_t>(c.end - p)) break;
    const __m128i from = _mm_set1_epi32(static_cast<int32_t>(fraction));
    AddFour<kStereo>(acc + j * kStride, FourSamples(LoadBytes(p, flip), _mm_add_epi32(from, steps0), volume, bias),
                     first, second);
    p += after >> 16;
    fraction = after & 0xFFFF;
    j += 4;
  }
  c.position = p;
  c.fraction = fraction;
  return j;
}

// n frames of an 8-bit voice, walked by the vector sets' shared driver with this set's blocks.
template <int8_t kFormat, bool kStereo>
MIXER_SSE41 void Voice8Bit(MixerChannel& c, int32_t* acc, int32_t n) {
  MixerVectorVoice8Bit<kFormat, kStereo, VectorFrames<kStereo, kFormat == kMixerSigned8>>(c, acc, n);
}

// out = clamp((acc x gain) >> shift): acc is first held to ±(32768 << shift) / gain, rounded
// up, where the product fits 32 bits and still saturates.
MIXER_SSE41 void Output(const int32_t* acc, int16_t* out, int32_t n, int32_t gain, int shift) {
  const int32_t limit = ((32768 << shift) + gain - 1) / gain;
  const __m128i high = _mm_set1_epi32(limit);
  const __m128i low = _mm_set1_epi32(-limit);
  const __m128i g = _mm_set1_epi32(gain);
  const __m128i lowest = _mm_set1_epi16(-32767);
  const __m128i count = _mm_cvtsi32_si128(shift);
  int32_t j = 0;
  for (; j + 8 <= n; j += 8) {
    const __m128i* a = reinterpret_cast<const __m128i*>(acc + j);
    const __m128i x = _mm_min_epi32(_mm_max_epi32(_mm_loadu_si128(a), low), high);
    const __m128i y = _mm_min_epi32(_mm_max_epi32(_mm_loadu_si128(a + 1), low), high);
    const __m128i packed =
        _mm_packs_epi32(_mm_sra_epi32(_mm_mullo_epi32(x, g), count), _mm_sra_epi32(_mm_mullo_epi32(y, g), count));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_max_epi16(packed, lowest));
  }
  for (; j < n; ++j) out[j] = static_cast<int16_t>(MixerClampOutput((static_cast<int64_t>(acc[j]) * gain) >> shift));
}

MixerLoops Set() {
  const MixerLoops& portable = MixerPortableLoops();
  return {
      "sse4.1",
      {Voice8Bit<kMixerUnsigned8, false>, Voice8Bit<kMixerSigned8, false>, portable.mono[2]},
      {Voice8Bit<kMixerUnsigned8, true>, Voice8Bit<kMixerSigned8, true>, portable.stereo[2]},
      Output,
  };
}

}  // namespace

const MixerLoops* MixerSse41Loops() {
  static const MixerLoops set = Set();
  static const bool usable = __builtin_cpu_supports("sse4.1");
  return usable ? &set : nullptr;
}

#else

const MixerLoops* MixerSse41Loops() { return nullptr; }

#endif
