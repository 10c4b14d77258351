// The fast integer inverse transform on AVX2: two blocks at a time, one in each 128-bit half of
// eight vectors, so that the lane-wise unpacks transpose both; the arithmetic of jpeg_idct.h lane
// for lane, and a block whose product terms leave the lanes' exact range goes to the portable
// form. Compiled for AVX2 function by function, so the rest of the build stays generic.
#include "gfx/jpeg_idct.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstring>

#define KL_AVX2 __attribute__((target("avx2")))

namespace {

// Each term that a product takes, moved up by the limit: every lane of `range` stays below
// 2 x kKLJpegLaneTermLimit while the terms are inside the lanes' exact range. Sums and
// differences of two terms saturate, so one that leaves 16 bits cannot wrap back inside.
KL_AVX2 inline __m256i Track(__m256i range, __m256i term) {
  return _mm256_or_si256(range, _mm256_add_epi16(term, _mm256_set1_epi16(kKLJpegLaneTermLimit)));
}

KL_AVX2 inline void Transform(__m256i v[8], __m256i* range) {
  const __m256i sqrt2 = _mm256_set1_epi16(362 << 6);
  const __m256i c2Times2 = _mm256_set1_epi16(473 << 6);
  const __m256i c2MinusC6 = _mm256_set1_epi16(277 << 6);
  const __m256i oneMinusC2PlusC6 = _mm256_set1_epi16(-413 << 6);

  const __m256i e10 = _mm256_add_epi16(v[0], v[4]);
  const __m256i e11 = _mm256_sub_epi16(v[0], v[4]);
  const __m256i e13 = _mm256_add_epi16(v[2], v[6]);
  const __m256i d26 = _mm256_subs_epi16(v[2], v[6]);
  const __m256i e12 = _mm256_sub_epi16(_mm256_mulhi_epi16(_mm256_slli_epi16(d26, 2), sqrt2), e13);
  const __m256i even0 = _mm256_add_epi16(e10, e13);
  const __m256i even3 = _mm256_sub_epi16(e10, e13);
  const __m256i even1 = _mm256_add_epi16(e11, e12);
  const __m256i even2 = _mm256_sub_epi16(e11, e12);

  const __m256i z13 = _mm256_add_epi16(v[5], v[3]);
  const __m256i z10 = _mm256_sub_epi16(v[5], v[3]);
  const __m256i z11 = _mm256_add_epi16(v[1], v[7]);
  const __m256i z12 = _mm256_sub_epi16(v[1], v[7]);
  const __m256i odd7 = _mm256_add_epi16(z11, z13);
  const __m256i d1113 = _mm256_subs_epi16(z11, z13);
  const __m256i o11 = _mm256_mulhi_epi16(_mm256_slli_epi16(d1113, 2), sqrt2);
  const __m256i s1012 = _mm256_adds_epi16(z10, z12);
  const __m256i z10Scaled = _mm256_slli_epi16(z10, 2);
  const __m256i z12Scaled = _mm256_slli_epi16(z12, 2);
  const __m256i z5 = _mm256_mulhi_epi16(_mm256_slli_epi16(s1012, 2), c2Times2);
  const __m256i o10 = _mm256_sub_epi16(_mm256_mulhi_epi16(z12Scaled, c2MinusC6), z5);
  const __m256i o12 = _mm256_add_epi16(_mm256_sub_epi16(_mm256_mulhi_epi16(z10Scaled, oneMinusC2PlusC6), z10), z5);
  const __m256i odd6 = _mm256_sub_epi16(o12, odd7);
  const __m256i odd5 = _mm256_sub_epi16(o11, odd6);
  const __m256i odd4 = _mm256_add_epi16(o10, odd5);
  *range = Track(Track(Track(Track(Track(*range, d26), d1113), s1012), z10), z12);

  v[0] = _mm256_add_epi16(even0, odd7);
  v[7] = _mm256_sub_epi16(even0, odd7);
  v[1] = _mm256_add_epi16(even1, odd6);
  v[6] = _mm256_sub_epi16(even1, odd6);
  v[2] = _mm256_add_epi16(even2, odd5);
  v[5] = _mm256_sub_epi16(even2, odd5);
  v[4] = _mm256_add_epi16(even3, odd4);
  v[3] = _mm256_sub_epi16(even3, odd4);
}

// In each 128-bit half, lane c of v[r] becomes lane r of v[c].
KL_AVX2 inline void Transpose(__m256i v[8]) {
  const __m256i a0 = _mm256_unpacklo_epi16(v[0], v[1]);
  const __m256i a1 = _mm256_unpackhi_epi16(v[0], v[1]);
  const __m256i a2 = _mm256_unpacklo_epi16(v[2], v[3]);
  const __m256i a3 = _mm256_unpackhi_epi16(v[2], v[3]);
  const __m256i a4 = _mm256_unpacklo_epi16(v[4], v[5]);
  const __m256i a5 = _mm256_unpackhi_epi16(v[4], v[5]);
  const __m256i a6 = _mm256_unpacklo_epi16(v[6], v[7]);
  const __m256i a7 = _mm256_unpackhi_epi16(v[6], v[7]);
  const __m256i b0 = _mm256_unpacklo_epi32(a0, a2);
  const __m256i b1 = _mm256_unpackhi_epi32(a0, a2);
  const __m256i b2 = _mm256_unpacklo_epi32(a1, a3);
  const __m256i b3 = _mm256_unpackhi_epi32(a1, a3);
  const __m256i b4 = _mm256_unpacklo_epi32(a4, a6);
  const __m256i b5 = _mm256_unpackhi_epi32(a4, a6);
  const __m256i b6 = _mm256_unpacklo_epi32(a5, a7);
  const __m256i b7 = _mm256_unpackhi_epi32(a5, a7);
  v[0] = _mm256_unpacklo_epi64(b0, b4);
  v[1] = _mm256_unpackhi_epi64(b0, b4);
  v[2] = _mm256_unpacklo_epi64(b1, b5);
  v[3] = _mm256_unpackhi_epi64(b1, b5);
  v[4] = _mm256_unpacklo_epi64(b2, b6);
  v[5] = _mm256_unpackhi_epi64(b2, b6);
  v[6] = _mm256_unpacklo_epi64(b3, b7);
  v[7] = _mm256_unpackhi_epi64(b3, b7);
}

// True when every AC coefficient of the block is zero.
KL_AVX2 inline bool DcOnly(const int16_t* coefficients) {
  const __m256i* rows = reinterpret_cast<const __m256i*>(coefficients);
  const __m256i first = _mm256_and_si256(
      _mm256_load_si256(rows), _mm256_set_epi16(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0));
  const __m256i ac = _mm256_or_si256(_mm256_or_si256(first, _mm256_load_si256(rows + 1)),
                                     _mm256_or_si256(_mm256_load_si256(rows + 2), _mm256_load_si256(rows + 3)));
  return _mm256_testz_si256(ac, ac) != 0;
}

// The samples of a block whose AC coefficients are all zero: its DC term throughout.
inline void FillDc(int16_t dc, uint8_t* out, int stride) {
  const uint64_t row = 0x0101010101010101u * KLJpegSample(dc);
  for (int y = 0; y < 8; ++y) std::memcpy(out + y * stride, &row, 8);
}

// Where block b of a unit goes: the four luminance blocks in the 16 x 16 samples, then Cb and Cr.
inline uint8_t* Place(KLJpegUnitSamples* samples, int b) {
  return b < 4 ? samples->luma + (b >> 1) * 8 * 16 + (b & 1) * 8 : b == 4 ? samples->cb : samples->cr;
}
inline int Stride(int b) { return b < 4 ? 16 : 8; }

// Row k of block a in the low half, of block b in the high half.
KL_AVX2 inline __m256i BothRows(const int16_t* a, const int16_t* b, int k) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(a + 8 * k))),
                                 _mm_load_si128(reinterpret_cast<const __m128i*>(b + 8 * k)), 1);
}

// The terms' bits 5 to 14 as signed values.
KL_AVX2 inline __m256i Descale(__m256i terms) { return _mm256_srai_epi16(_mm256_slli_epi16(terms, 1), 6); }

// Two rows of each block's samples from the transformed terms: descaled, saturated to signed
// bytes and moved up by 128, which is the samples saturated to 0..255.
KL_AVX2 inline void StoreRows(__m256i first, __m256i second, uint8_t* outA, int strideA, uint8_t* outB, int strideB) {
  const __m256i rows =
      _mm256_xor_si256(_mm256_packs_epi16(Descale(first), Descale(second)), _mm256_set1_epi8(static_cast<char>(0x80)));
  const __m128i rowsA = _mm256_castsi256_si128(rows);
  const __m128i rowsB = _mm256_extracti128_si256(rows, 1);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(outA), rowsA);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(outA + strideA), _mm_srli_si128(rowsA, 8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(outB), rowsB);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(outB + strideB), _mm_srli_si128(rowsB, 8));
}

// Transforms blocks a and b (which may be the same) together.
KL_AVX2 void TransformPair(const int16_t* a, uint8_t* outA, int strideA, const int16_t* b, uint8_t* outB, int strideB) {
  // Written out, not looped: a loop here is kept and goes through memory.
  __m256i v[8] = {BothRows(a, b, 0), BothRows(a, b, 1), BothRows(a, b, 2), BothRows(a, b, 3),
                  BothRows(a, b, 4), BothRows(a, b, 5), BothRows(a, b, 6), BothRows(a, b, 7)};
  __m256i range = _mm256_setzero_si256();
  Transform(v, &range);
  Transpose(v);
  Transform(v, &range);
  // One bit a byte of the lanes inside the exact range: the low 16 for block a, the high for b.
  const __m256i outside = _mm256_and_si256(range, _mm256_set1_epi16(static_cast<int16_t>(0xC000)));
  const uint32_t inside =
      static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(outside, _mm256_setzero_si256())));
  if (inside != 0xFFFFFFFFu) {
    // Rare: the block or blocks past the range go to the portable form, the other is stored as
    // transformed here (block b may be block a).
    const bool goodA = (inside & 0xFFFFu) == 0xFFFFu;
    const bool goodB = (inside >> 16) == 0xFFFFu;
    if (!goodA) KLJpegIdctPortable(a, outA, strideA);
    if (!goodB && b != a) KLJpegIdctPortable(b, outB, strideB);
    if (!goodA && !goodB) return;
    Transpose(v);
    const bool storeA = goodA;
    uint8_t scratch[8 * 8];
    uint8_t* toA = storeA ? outA : scratch;
    uint8_t* toB = storeA ? scratch : outB;
    const int sA = storeA ? strideA : 8;
    const int sB = storeA ? 8 : strideB;
    StoreRows(v[0], v[1], toA, sA, toB, sB);
    StoreRows(v[2], v[3], toA + 2 * sA, sA, toB + 2 * sB, sB);
    StoreRows(v[4], v[5], toA + 4 * sA, sA, toB + 4 * sB, sB);
    StoreRows(v[6], v[7], toA + 6 * sA, sA, toB + 6 * sB, sB);
    return;
  }
  Transpose(v);
  StoreRows(v[0], v[1], outA, strideA, outB, strideB);
  StoreRows(v[2], v[3], outA + 2 * strideA, strideA, outB + 2 * strideB, strideB);
  StoreRows(v[4], v[5], outA + 4 * strideA, strideA, outB + 4 * strideB, strideB);
  StoreRows(v[6], v[7], outA + 6 * strideA, strideA, outB + 6 * strideB, strideB);
}

}  // namespace

KL_AVX2 void KLJpegIdctUnitAvx2(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out) {
  // Blocks of DC terms alone are filled; the others go through the transform in pairs, the
  // last one of an odd count paired with itself.
  int pending = -1;
  for (int b = 0; b < KLJpegUnitCoefficients::kBlocks; ++b) {
    if (DcOnly(in.blocks[b])) {
      FillDc(in.blocks[b][0], Place(out, b), Stride(b));
    } else if (pending < 0) {
      pending = b;
    } else {
      TransformPair(in.blocks[pending], Place(out, pending), Stride(pending), in.blocks[b], Place(out, b), Stride(b));
      pending = -1;
    }
  }
  if (pending >= 0) {
    TransformPair(in.blocks[pending], Place(out, pending), Stride(pending), in.blocks[pending], Place(out, pending),
                  Stride(pending));
  }
}

#endif
