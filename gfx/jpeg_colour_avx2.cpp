// The colour conversion of a JPEG unit on AVX2: two chroma rows' terms at once, one in each
// 128-bit half, serving four pixel rows; the arithmetic of the SSE2 form lane for lane. Compiled
// for AVX2 function by function, so the rest of the build stays generic.
#include "gfx/jpeg_colour.h"

#if defined(__x86_64__)
#include <immintrin.h>

#define KL_AVX2 __attribute__((target("avx2")))

namespace {

struct Terms {
  __m256i red, green, blue;
};

KL_AVX2 inline __m256i RoundedHigh(__m256i low, __m256i high) {
  return _mm256_packs_epi32(_mm256_srai_epi32(low, 16), _mm256_srai_epi32(high, 16));
}

// The chrominance terms of sixteen samples, split as in the SSE2 form.
KL_AVX2 inline Terms ChromaTerms(__m128i cb8, __m128i cr8) {
  const __m256i centre = _mm256_set1_epi16(128);
  const __m256i two = _mm256_set1_epi16(2);
  const __m256i redConstants = _mm256_set1_epi32((16384 << 16) | 26345);
  const __m256i blueConstants = _mm256_set1_epi32((16384 << 16) | (-14942 & 0xFFFF));
  const __m256i greenConstants = _mm256_set1_epi32((18734 << 16) | (-22554 & 0xFFFF));
  const __m256i half = _mm256_set1_epi32(1 << 15);

  const __m256i cb = _mm256_sub_epi16(_mm256_cvtepu8_epi16(cb8), centre);
  const __m256i cr = _mm256_sub_epi16(_mm256_cvtepu8_epi16(cr8), centre);
  Terms t;
  t.red = _mm256_add_epi16(RoundedHigh(_mm256_madd_epi16(_mm256_unpacklo_epi16(cr, two), redConstants),
                                       _mm256_madd_epi16(_mm256_unpackhi_epi16(cr, two), redConstants)),
                           cr);
  t.blue = _mm256_add_epi16(RoundedHigh(_mm256_madd_epi16(_mm256_unpacklo_epi16(cb, two), blueConstants),
                                        _mm256_madd_epi16(_mm256_unpackhi_epi16(cb, two), blueConstants)),
                            _mm256_add_epi16(cb, cb));
  t.green = _mm256_sub_epi16(
      RoundedHigh(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(cb, cr), greenConstants), half),
                  _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(cb, cr), greenConstants), half)),
      cr);
  return t;
}

KL_AVX2 inline __m256i Channel(__m256i lumaLow, __m256i lumaHigh, __m256i termLow, __m256i termHigh) {
  return _mm256_packus_epi16(_mm256_add_epi16(lumaLow, termLow), _mm256_add_epi16(lumaHigh, termHigh));
}

// Two rows of sixteen pixels (one in each half) packed as 5-6-5 into first and second.
KL_AVX2 inline void Pack(__m256i r, __m256i g, __m256i b, uint16_t* first, uint16_t* second) {
  const __m256i high = _mm256_or_si256(_mm256_and_si256(r, _mm256_set1_epi8(static_cast<char>(0xF8))),
                                       _mm256_and_si256(_mm256_srli_epi16(g, 5), _mm256_set1_epi8(0x07)));
  const __m256i low =
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(g, 3), _mm256_set1_epi8(static_cast<char>(0xE0))),
                      _mm256_and_si256(_mm256_srli_epi16(b, 3), _mm256_set1_epi8(0x1F)));
  const __m256i left = _mm256_unpacklo_epi8(low, high);   // pixels 0..7 of both rows
  const __m256i right = _mm256_unpackhi_epi8(low, high);  // pixels 8..15
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(first), _mm256_permute2x128_si256(left, right, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(second), _mm256_permute2x128_si256(left, right, 0x31));
}

}  // namespace

KL_AVX2 void KLJpegColourUnitAvx2(const KLJpegUnitSamples& in, uint16_t* out, size_t stride) {
  const __m256i zero = _mm256_setzero_si256();
  for (int cy = 0; cy < 8; cy += 2) {
    // Chroma rows cy and cy + 1 lie side by side: sixteen samples.
    const Terms t = ChromaTerms(_mm_load_si128(reinterpret_cast<const __m128i*>(in.cb + cy * 8)),
                                _mm_load_si128(reinterpret_cast<const __m128i*>(in.cr + cy * 8)));
    const __m256i redLow = _mm256_unpacklo_epi16(t.red, t.red), redHigh = _mm256_unpackhi_epi16(t.red, t.red);
    const __m256i greenLow = _mm256_unpacklo_epi16(t.green, t.green);
    const __m256i greenHigh = _mm256_unpackhi_epi16(t.green, t.green);
    const __m256i blueLow = _mm256_unpacklo_epi16(t.blue, t.blue), blueHigh = _mm256_unpackhi_epi16(t.blue, t.blue);
    // Pixel rows 2 cy + i (served by chroma row cy) and 2 cy + 2 + i (by cy + 1) side by side.
    for (int i = 0; i < 2; ++i) {
      const int row = 2 * cy + i;
      const __m256i luma = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(in.luma + row * 16))),
          _mm_load_si128(reinterpret_cast<const __m128i*>(in.luma + (row + 2) * 16)), 1);
      const __m256i lumaLow = _mm256_unpacklo_epi8(luma, zero), lumaHigh = _mm256_unpackhi_epi8(luma, zero);
      Pack(Channel(lumaLow, lumaHigh, redLow, redHigh), Channel(lumaLow, lumaHigh, greenLow, greenHigh),
           Channel(lumaLow, lumaHigh, blueLow, blueHigh), out + row * stride, out + (row + 2) * stride);
    }
  }
}

#endif
