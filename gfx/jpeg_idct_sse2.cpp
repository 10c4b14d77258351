// The fast integer inverse transform on SSE2: a block's eight columns in the lanes of eight
// vectors, then, after a transpose, its eight rows; the arithmetic of jpeg_idct.h lane for lane,
// and a block whose product terms leave the lanes' exact range goes to the portable form.
#include "gfx/jpeg_idct.h"

#if defined(__x86_64__)
#include <emmintrin.h>

#include <cstring>

namespace {

// Each term that a product takes, moved up by the limit: every lane of `range` stays below
// 2 x kKLJpegLaneTermLimit while the terms are inside the lanes' exact range. Sums and
// differences of two terms saturate, so one that leaves 16 bits cannot wrap back inside.
inline __m128i Track(__m128i range, __m128i term) {
  return _mm_or_si128(range, _mm_add_epi16(term, _mm_set1_epi16(kKLJpegLaneTermLimit)));
}

// One 8-point transform in every lane of v[0..7].
inline void Transform(__m128i v[8], __m128i* range) {
  const __m128i sqrt2 = _mm_set1_epi16(362 << 6);
  const __m128i c2Times2 = _mm_set1_epi16(473 << 6);
  const __m128i c2MinusC6 = _mm_set1_epi16(277 << 6);
  const __m128i oneMinusC2PlusC6 = _mm_set1_epi16(-413 << 6);

  const __m128i e10 = _mm_add_epi16(v[0], v[4]);
  const __m128i e11 = _mm_sub_epi16(v[0], v[4]);
  const __m128i e13 = _mm_add_epi16(v[2], v[6]);
  const __m128i d26 = _mm_subs_epi16(v[2], v[6]);
  const __m128i e12 = _mm_sub_epi16(_mm_mulhi_epi16(_mm_slli_epi16(d26, 2), sqrt2), e13);
  const __m128i even0 = _mm_add_epi16(e10, e13);
  const __m128i even3 = _mm_sub_epi16(e10, e13);
  const __m128i even1 = _mm_add_epi16(e11, e12);
  const __m128i even2 = _mm_sub_epi16(e11, e12);

  const __m128i z13 = _mm_add_epi16(v[5], v[3]);
  const __m128i z10 = _mm_sub_epi16(v[5], v[3]);
  const __m128i z11 = _mm_add_epi16(v[1], v[7]);
  const __m128i z12 = _mm_sub_epi16(v[1], v[7]);
  const __m128i odd7 = _mm_add_epi16(z11, z13);
  const __m128i d1113 = _mm_subs_epi16(z11, z13);
  const __m128i o11 = _mm_mulhi_epi16(_mm_slli_epi16(d1113, 2), sqrt2);
  const __m128i s1012 = _mm_adds_epi16(z10, z12);
  const __m128i z10Scaled = _mm_slli_epi16(z10, 2);
  const __m128i z12Scaled = _mm_slli_epi16(z12, 2);
  const __m128i z5 = _mm_mulhi_epi16(_mm_slli_epi16(s1012, 2), c2Times2);
  const __m128i o10 = _mm_sub_epi16(_mm_mulhi_epi16(z12Scaled, c2MinusC6), z5);
  const __m128i o12 = _mm_add_epi16(_mm_sub_epi16(_mm_mulhi_epi16(z10Scaled, oneMinusC2PlusC6), z10), z5);
  const __m128i odd6 = _mm_sub_epi16(o12, odd7);
  const __m128i odd5 = _mm_sub_epi16(o11, odd6);
  const __m128i odd4 = _mm_add_epi16(o10, odd5);
  *range = Track(Track(Track(Track(Track(*range, d26), d1113), s1012), z10), z12);

  v[0] = _mm_add_epi16(even0, odd7);
  v[7] = _mm_sub_epi16(even0, odd7);
  v[1] = _mm_add_epi16(even1, odd6);
  v[6] = _mm_sub_epi16(even1, odd6);
  v[2] = _mm_add_epi16(even2, odd5);
  v[5] = _mm_sub_epi16(even2, odd5);
  v[4] = _mm_add_epi16(even3, odd4);
  v[3] = _mm_sub_epi16(even3, odd4);
}

// Lane c of v[r] becomes lane r of v[c].
inline void Transpose(__m128i v[8]) {
  const __m128i a0 = _mm_unpacklo_epi16(v[0], v[1]);
  const __m128i a1 = _mm_unpackhi_epi16(v[0], v[1]);
  const __m128i a2 = _mm_unpacklo_epi16(v[2], v[3]);
  const __m128i a3 = _mm_unpackhi_epi16(v[2], v[3]);
  const __m128i a4 = _mm_unpacklo_epi16(v[4], v[5]);
  const __m128i a5 = _mm_unpackhi_epi16(v[4], v[5]);
  const __m128i a6 = _mm_unpacklo_epi16(v[6], v[7]);
  const __m128i a7 = _mm_unpackhi_epi16(v[6], v[7]);
  const __m128i b0 = _mm_unpacklo_epi32(a0, a2);
  const __m128i b1 = _mm_unpackhi_epi32(a0, a2);
  const __m128i b2 = _mm_unpacklo_epi32(a1, a3);
  const __m128i b3 = _mm_unpackhi_epi32(a1, a3);
  const __m128i b4 = _mm_unpacklo_epi32(a4, a6);
  const __m128i b5 = _mm_unpackhi_epi32(a4, a6);
  const __m128i b6 = _mm_unpacklo_epi32(a5, a7);
  const __m128i b7 = _mm_unpackhi_epi32(a5, a7);
  v[0] = _mm_unpacklo_epi64(b0, b4);
  v[1] = _mm_unpackhi_epi64(b0, b4);
  v[2] = _mm_unpacklo_epi64(b1, b5);
  v[3] = _mm_unpackhi_epi64(b1, b5);
  v[4] = _mm_unpacklo_epi64(b2, b6);
  v[5] = _mm_unpackhi_epi64(b2, b6);
  v[6] = _mm_unpacklo_epi64(b3, b7);
  v[7] = _mm_unpackhi_epi64(b3, b7);
}

// True when every AC coefficient of the block in v is zero.
inline bool DcOnly(const __m128i v[8]) {
  const __m128i ac =
      _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_and_si128(v[0], _mm_set_epi16(-1, -1, -1, -1, -1, -1, -1, 0)), v[1]),
                                _mm_or_si128(v[2], v[3])),
                   _mm_or_si128(_mm_or_si128(v[4], v[5]), _mm_or_si128(v[6], v[7])));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(ac, _mm_setzero_si128())) == 0xFFFF;
}

// The samples of a block whose AC coefficients are all zero: its DC term throughout.
inline void FillDc(int16_t dc, uint8_t* out, int stride) {
  const uint64_t row = 0x0101010101010101u * KLJpegSample(dc);
  for (int y = 0; y < 8; ++y) std::memcpy(out + y * stride, &row, 8);
}

// The terms' bits 5 to 14 as signed values.
inline __m128i Descale(__m128i terms) { return _mm_srai_epi16(_mm_slli_epi16(terms, 1), 6); }

// Two rows of samples from the transformed terms: descaled, saturated to signed bytes and moved
// up by 128, which is the samples saturated to 0..255.
inline void StoreRows(__m128i first, __m128i second, uint8_t* out, int stride) {
  const __m128i rows =
      _mm_xor_si128(_mm_packs_epi16(Descale(first), Descale(second)), _mm_set1_epi8(static_cast<char>(0x80)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), rows);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + stride), _mm_srli_si128(rows, 8));
}

void TransformBlock(const int16_t* coefficients, uint8_t* out, int stride) {
  // Written out, not looped: a loop here is kept and goes through memory.
  const __m128i* rows = reinterpret_cast<const __m128i*>(coefficients);
  __m128i v[8] = {_mm_load_si128(rows),     _mm_load_si128(rows + 1), _mm_load_si128(rows + 2),
                  _mm_load_si128(rows + 3), _mm_load_si128(rows + 4), _mm_load_si128(rows + 5),
                  _mm_load_si128(rows + 6), _mm_load_si128(rows + 7)};
  if (DcOnly(v)) return FillDc(coefficients[0], out, stride);
  __m128i range = _mm_setzero_si128();
  Transform(v, &range);
  Transpose(v);
  Transform(v, &range);
  const __m128i outside = _mm_and_si128(range, _mm_set1_epi16(static_cast<int16_t>(0xC000)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) != 0xFFFF) {
    return KLJpegIdctPortable(coefficients, out, stride);
  }
  Transpose(v);
  StoreRows(v[0], v[1], out, stride);
  StoreRows(v[2], v[3], out + 2 * stride, stride);
  StoreRows(v[4], v[5], out + 4 * stride, stride);
  StoreRows(v[6], v[7], out + 6 * stride, stride);
}

}  // namespace

void KLJpegIdctUnitSse2(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out) {
  TransformBlock(in.blocks[0], out->luma, 16);
  TransformBlock(in.blocks[1], out->luma + 8, 16);
  TransformBlock(in.blocks[2], out->luma + 8 * 16, 16);
  TransformBlock(in.blocks[3], out->luma + 8 * 16 + 8, 16);
  TransformBlock(in.blocks[4], out->cb, 8);
  TransformBlock(in.blocks[5], out->cr, 8);
}

#endif
