// The colour conversion of a JPEG unit on SSE2: each chroma row's terms computed once in 16-bit
// lanes for the two pixel rows it serves, sixteen pixels at a time, saturated and packed to 5-6-5.
#include "gfx/jpeg_colour.h"

#if defined(__x86_64__)
#include <emmintrin.h>

namespace {

// The chrominance terms of eight samples, exactly as jpeg_colour.h rounds them. The 16.16
// constants that do not fit 16 bits are split: 1.40200 x = x + 0.40200 x, 1.77200 x =
// 2 x - 0.22800 x, -0.71414 x = 0.28586 x - x, the 1/2 of the rounding riding along in the
// multiply-add as 2 x 16384.
struct Terms {
  __m128i red, green, blue;
};

inline __m128i RoundedHigh(__m128i low, __m128i high) {
  return _mm_packs_epi32(_mm_srai_epi32(low, 16), _mm_srai_epi32(high, 16));
}

inline Terms ChromaTerms(__m128i cb8, __m128i cr8) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i centre = _mm_set1_epi16(128);
  const __m128i two = _mm_set1_epi16(2);
  const __m128i redConstants = _mm_set1_epi32((16384 << 16) | 26345);                // (x, 2) . (0.40200, 1/4)
  const __m128i blueConstants = _mm_set1_epi32((16384 << 16) | (-14942 & 0xFFFF));   // (x, 2) . (-0.22800, 1/4)
  const __m128i greenConstants = _mm_set1_epi32((18734 << 16) | (-22554 & 0xFFFF));  // (cb, cr) . (-0.34414, 0.28586)
  const __m128i half = _mm_set1_epi32(1 << 15);

  const __m128i cb = _mm_sub_epi16(_mm_unpacklo_epi8(cb8, zero), centre);
  const __m128i cr = _mm_sub_epi16(_mm_unpacklo_epi8(cr8, zero), centre);
  Terms t;
  t.red = _mm_add_epi16(RoundedHigh(_mm_madd_epi16(_mm_unpacklo_epi16(cr, two), redConstants),
                                    _mm_madd_epi16(_mm_unpackhi_epi16(cr, two), redConstants)),
                        cr);
  t.blue = _mm_add_epi16(RoundedHigh(_mm_madd_epi16(_mm_unpacklo_epi16(cb, two), blueConstants),
                                     _mm_madd_epi16(_mm_unpackhi_epi16(cb, two), blueConstants)),
                         _mm_add_epi16(cb, cb));
  t.green = _mm_sub_epi16(RoundedHigh(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(cb, cr), greenConstants), half),
                                      _mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(cb, cr), greenConstants), half)),
                          cr);
  return t;
}

// One channel of sixteen pixels: luminance plus the term of each pixel, saturated to 0..255.
inline __m128i Channel(__m128i lumaLow, __m128i lumaHigh, __m128i termLow, __m128i termHigh) {
  return _mm_packus_epi16(_mm_add_epi16(lumaLow, termLow), _mm_add_epi16(lumaHigh, termHigh));
}

// Sixteen pixels of 8-bit channels packed as 5-6-5 into out[0..15]: the high byte of each pixel
// is R's top five bits and G's top three, the low byte G's next three and B's top five.
inline void Pack(__m128i r, __m128i g, __m128i b, uint16_t* out) {
  const __m128i high = _mm_or_si128(_mm_and_si128(r, _mm_set1_epi8(static_cast<char>(0xF8))),
                                    _mm_and_si128(_mm_srli_epi16(g, 5), _mm_set1_epi8(0x07)));
  const __m128i low = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(g, 3), _mm_set1_epi8(static_cast<char>(0xE0))),
                                   _mm_and_si128(_mm_srli_epi16(b, 3), _mm_set1_epi8(0x1F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(low, high));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(low, high));
}

}  // namespace

void KLJpegColourUnitSse2(const KLJpegUnitSamples& in, uint16_t* out, size_t stride) {
  const __m128i zero = _mm_setzero_si128();
  for (int cy = 0; cy < 8; ++cy) {
    const Terms t = ChromaTerms(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in.cb + cy * 8)),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in.cr + cy * 8)));
    // Each chroma sample serves two neighbouring pixels.
    const __m128i redLow = _mm_unpacklo_epi16(t.red, t.red), redHigh = _mm_unpackhi_epi16(t.red, t.red);
    const __m128i greenLow = _mm_unpacklo_epi16(t.green, t.green), greenHigh = _mm_unpackhi_epi16(t.green, t.green);
    const __m128i blueLow = _mm_unpacklo_epi16(t.blue, t.blue), blueHigh = _mm_unpackhi_epi16(t.blue, t.blue);
    for (int row = 2 * cy; row < 2 * cy + 2; ++row) {
      const __m128i luma = _mm_load_si128(reinterpret_cast<const __m128i*>(in.luma + row * 16));
      const __m128i lumaLow = _mm_unpacklo_epi8(luma, zero), lumaHigh = _mm_unpackhi_epi8(luma, zero);
      Pack(Channel(lumaLow, lumaHigh, redLow, redHigh), Channel(lumaLow, lumaHigh, greenLow, greenHigh),
           Channel(lumaLow, lumaHigh, blueLow, blueHigh), out + row * stride);
    }
  }
}

#endif
