// The mixer's inner loops with AVX2, chosen at run time on x86 CPUs that have it: the SSE4.1
// loops' way (one 16-byte load and a byte shuffle for 16 frames of an 8-bit voice) eight
// frames to a register, the load repeated in both halves since a shuffle stays in its half.
#include "audio/mixer_loops.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstddef>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"
#include "audio/mixer_vector_voice.h"

#define MIXER_AVX2 __attribute__((target("avx2")))

namespace {

// What a voice's loop keeps in registers.
struct VoiceConstants {
  __m256i volume;  // the volume in the high half of each 32-bit lane, 0 in the low half
  __m256i bias;    // 128 x volume: samples are read as 0 … 255
  __m256i first;   // the pan's shares
  __m256i second;
};

// The scaled samples of eight frames from bytes (the 16 bytes at the position in both halves,
// signed ones flipped to unsigned). control holds the frames' 16.16 offsets (all below 16
// samples) plus 0x80000000: a lane's third byte is then its sample's offset and its top byte
// selects zero, so the sample lands in the high half of the lane. Whatever the two fraction
// bytes pick into the low half is multiplied by 0.
MIXER_AVX2 inline __m256i EightSamples(__m256i bytes, __m256i control, const VoiceConstants& k) {
  return _mm256_sub_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(bytes, control), k.volume), k.bias);
}

// (x x share) / 16, rounded towards zero as the portable loops' division is.
MIXER_AVX2 inline __m256i Share(__m256i x, __m256i share) {
  const __m256i product = _mm256_mullo_epi32(x, share);
  return _mm256_srai_epi32(_mm256_add_epi32(product, _mm256_srli_epi32(_mm256_srai_epi32(product, 31), 28)), 4);
}

MIXER_AVX2 inline void AddTo(int32_t* acc, __m256i v) {
  __m256i* p = reinterpret_cast<__m256i*>(acc);
  _mm256_storeu_si256(p, _mm256_add_epi32(_mm256_loadu_si256(p), v));
}

// Adds eight frames of samples into acc: mono one entry a frame, stereo two, interleaved.
template <bool kStereo>
MIXER_AVX2 inline void AddEight(int32_t* acc, __m256i samples, const VoiceConstants& k) {
  if constexpr (kStereo) {
    const __m256i a = Share(samples, k.first);
    const __m256i b = Share(samples, k.second);
    const __m256i low = _mm256_unpacklo_epi32(a, b);   // frames 0, 1 | 4, 5
    const __m256i high = _mm256_unpackhi_epi32(a, b);  // frames 2, 3 | 6, 7
    AddTo(acc, _mm256_permute2x128_si256(low, high, 0x20));
    AddTo(acc + 8, _mm256_permute2x128_si256(low, high, 0x31));
  } else {
    AddTo(acc, samples);
  }
}

MIXER_AVX2 inline __m256i LoadBytes(const uint8_t* p, __m128i flip) {
  return _mm256_broadcastsi128_si256(_mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), flip));
}

// Frames of an 8-bit voice in blocks of 16 (as many as MixerVectorBlocks allows), then one of
// 8 where it fits; answers the frames done.
template <bool kStereo, bool kSigned>
MIXER_AVX2 int32_t VectorFrames(MixerChannel& c, int32_t* acc, int32_t n) {
  constexpr int kStride = kStereo ? 2 : 1;
  const int32_t s = static_cast<int32_t>(c.step);
  const VoiceConstants k = {_mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(c.volume & 0xFFFF) << 16)),
                            _mm256_set1_epi32(128 * c.volume), _mm256_set1_epi32(c.pan), _mm256_set1_epi32(15 - c.pan)};
  const __m128i flip = _mm_set1_epi8(kSigned ? static_cast<char>(0x80) : 0);
  const __m256i top = _mm256_set1_epi32(static_cast<int32_t>(0x80000000u));
  const __m256i steps0 =
      _mm256_add_epi32(_mm256_mullo_epi32(_mm256_set1_epi32(s), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)), top);
  const __m256i steps1 = _mm256_add_epi32(steps0, _mm256_set1_epi32(8 * s));
  const uint8_t* p = c.position;
  const uint32_t step = c.step;
  uint32_t fraction = c.fraction;
  const int32_t blocks = MixerVectorBlocks(c, n / 16);
  int32_t* a = acc;
  for (int32_t b = 0; b < blocks; ++b) {
    const __m256i bytes = LoadBytes(p, flip);
    const __m256i from = _mm256_set1_epi32(static_cast<int32_t>(fraction));
    AddEight<kStereo>(a, EightSamples(bytes, _mm256_add_epi32(from, steps0), k), k);
    AddEight<kStereo>(a + 8 * kStride, EightSamples(bytes, _mm256_add_epi32(from, steps1), k), k);
    const uint32_t after = fraction + 16 * step;
    p += after >> 16;
    fraction = after & 0xFFFF;
    a += 16 * kStride;
  }
  int32_t j = 16 * blocks;
  if (n - j >= 8 && c.end - p >= 16) {
    const uint32_t after = fraction + 8 * step;
    if ((after >> 16) < static_cast<uint32_t>(c.end - p)) {
      const __m256i from = _mm256_set1_epi32(static_cast<int32_t>(fraction));
      AddEight<kStereo>(a, EightSamples(LoadBytes(p, flip), _mm256_add_epi32(from, steps0), k), k);
      p += after >> 16;
      fraction = after & 0xFFFF;
      j += 8;
    }
  }
  c.position = p;
  c.fraction = fraction;
  return j;
}

// n frames of an 8-bit voice, walked by the vector sets' shared driver with this set's blocks.
template <int8_t kFormat, bool kStereo>
MIXER_AVX2 void Voice8Bit(MixerChannel& c, int32_t* acc, int32_t n) {
  MixerVectorVoice8Bit<kFormat, kStereo, VectorFrames<kStereo, kFormat == kMixerSigned8>>(c, acc, n);
}

// out = clamp((acc x gain) >> shift): acc is first held to ±(32768 << shift) / gain, rounded
// up, where the product fits 32 bits and still saturates.
MIXER_AVX2 void Output(const int32_t* acc, int16_t* out, int32_t n, int32_t gain, int shift) {
  const int32_t limit = ((32768 << shift) + gain - 1) / gain;
  const __m256i high = _mm256_set1_epi32(limit);
  const __m256i low = _mm256_set1_epi32(-limit);
  const __m256i g = _mm256_set1_epi32(gain);
  const __m256i lowest = _mm256_set1_epi16(-32767);
  const __m128i count = _mm_cvtsi32_si128(shift);
  int32_t j = 0;
  for (; j + 16 <= n; j += 16) {
    const __m256i* a = reinterpret_cast<const __m256i*>(acc + j);
    const __m256i x = _mm256_min_epi32(_mm256_max_epi32(_mm256_loadu_si256(a), low), high);
    const __m256i y = _mm256_min_epi32(_mm256_max_epi32(_mm256_loadu_si256(a + 1), low), high);
    // The pack works in halves: entries 0-3, 8-11 | 4-7, 12-15 until the quarters are put back.
    const __m256i packed = _mm256_packs_epi32(_mm256_sra_epi32(_mm256_mullo_epi32(x, g), count),
                                              _mm256_sra_epi32(_mm256_mullo_epi32(y, g), count));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + j),
                        _mm256_max_epi16(_mm256_permute4x64_epi64(packed, 0xD8), lowest));
  }
  for (; j < n; ++j) out[j] = static_cast<int16_t>(MixerClampOutput((static_cast<int64_t>(acc[j]) * gain) >> shift));
}

MixerLoops Set() {
  const MixerLoops& portable = MixerPortableLoops();
  return {
      "avx2",
      {Voice8Bit<kMixerUnsigned8, false>, Voice8Bit<kMixerSigned8, false>, portable.mono[2]},
      {Voice8Bit<kMixerUnsigned8, true>, Voice8Bit<kMixerSigned8, true>, portable.stereo[2]},
      Output,
  };
}

}  // namespace

const MixerLoops* MixerAvx2Loops() {
  static const MixerLoops set = Set();
  static const bool usable = __builtin_cpu_supports("avx2");
  return usable ? &set : nullptr;
}

#else

const MixerLoops* MixerAvx2Loops() { return nullptr; }

#endif
