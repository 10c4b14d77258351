// The portable fast integer inverse transform: the scaled 8-point transform of Arai, Agui and
// Nakajima, columns then rows, in the 16-bit lane arithmetic that jpeg_idct.h defines.
#include "gfx/jpeg_idct.h"

#include <algorithm>

namespace {

// The constants as the vector forms hold them: 8 fractional bits, times 64.
constexpr int16_t kSqrt2 = 362 << 6;              // 1.414213562
constexpr int16_t kC2Times2 = 473 << 6;           // 1.847759065 = 2 cos(pi / 8)
constexpr int16_t kC2MinusC6 = 277 << 6;          // 1.082392200
constexpr int16_t kOneMinusC2PlusC6 = -413 << 6;  // 1 - 2.613125930: 2.613 times 64 does not fit

inline int16_t Wrap(int32_t value) { return static_cast<int16_t>(value); }  // modulo 2^16
inline int16_t Add(int16_t a, int16_t b) { return Wrap(a + b); }
inline int16_t Sub(int16_t a, int16_t b) { return Wrap(a - b); }
// The term times 4, as a vector shift by 2 leaves it.
inline int16_t Scaled(int16_t term) { return Wrap(term * 4); }
// The high half of the 32-bit product, as a vector multiply-high gives it.
inline int16_t MulHigh(int16_t scaledTerm, int16_t constant) { return Wrap((int32_t{scaledTerm} * constant) >> 16); }

inline uint8_t Sample(int16_t value) { return static_cast<uint8_t>(std::clamp((value >> 5) + 128, 0, 255)); }

// One 8-point transform over in[0], in[step], ... in[7 step]; results in out[0..7].
inline void Transform(const int16_t* in, int step, int16_t out[8]) {
  // Even part.
  const int16_t e10 = Add(in[0], in[4 * step]);
  const int16_t e11 = Sub(in[0], in[4 * step]);
  const int16_t e13 = Add(in[2 * step], in[6 * step]);
  const int16_t e12 = Sub(MulHigh(Scaled(Sub(in[2 * step], in[6 * step])), kSqrt2), e13);
  const int16_t even0 = Add(e10, e13);
  const int16_t even3 = Sub(e10, e13);
  const int16_t even1 = Add(e11, e12);
  const int16_t even2 = Sub(e11, e12);

  // Odd part.
  const int16_t z13 = Add(in[5 * step], in[3 * step]);
  const int16_t z10 = Sub(in[5 * step], in[3 * step]);
  const int16_t z11 = Add(in[1 * step], in[7 * step]);
  const int16_t z12 = Sub(in[1 * step], in[7 * step]);
  const int16_t odd7 = Add(z11, z13);
  const int16_t o11 = MulHigh(Scaled(Sub(z11, z13)), kSqrt2);
  const int16_t z10Scaled = Scaled(z10);
  const int16_t z12Scaled = Scaled(z12);
  const int16_t z5 = MulHigh(Add(z10Scaled, z12Scaled), kC2Times2);
  const int16_t o10 = Sub(MulHigh(z12Scaled, kC2MinusC6), z5);
  const int16_t o12 = Add(Sub(MulHigh(z10Scaled, kOneMinusC2PlusC6), z10), z5);  // -2.613 z10 + z5
  const int16_t odd6 = Sub(o12, odd7);
  const int16_t odd5 = Sub(o11, odd6);
  const int16_t odd4 = Add(o10, odd5);

  out[0] = Add(even0, odd7);
  out[7] = Sub(even0, odd7);
  out[1] = Add(even1, odd6);
  out[6] = Sub(even1, odd6);
  out[2] = Add(even2, odd5);
  out[5] = Sub(even2, odd5);
  out[4] = Add(even3, odd4);
  out[3] = Sub(even3, odd4);
}

}  // namespace

void KLJpegIdctPortable(const int16_t coefficients[64], uint8_t* out, int stride) {
  // Columns first. A column whose AC terms are all zero is its DC term throughout: the transform
  // gives exactly that, so the shortcuts change no sample.
  int16_t work[64];
  for (int column = 0; column < 8; ++column) {
    const int16_t* in = coefficients + column;
    if ((in[8] | in[16] | in[24] | in[32] | in[40] | in[48] | in[56]) == 0) {
      for (int row = 0; row < 8; ++row) work[row * 8 + column] = in[0];
      continue;
    }
    int16_t result[8];
    Transform(in, 8, result);
    for (int row = 0; row < 8; ++row) work[row * 8 + column] = result[row];
  }
  // Then rows, shifting down by the transform's bits and the two extra bits.
  for (int row = 0; row < 8; ++row) {
    const int16_t* in = work + row * 8;
    uint8_t* line = out + row * stride;
    if ((in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7]) == 0) {
      std::fill(line, line + 8, Sample(in[0]));
      continue;
    }
    int16_t result[8];
    Transform(in, 1, result);
    for (int x = 0; x < 8; ++x) line[x] = Sample(result[x]);
  }
}

void KLJpegIdctUnitPortable(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out) {
  KLJpegIdctPortable(in.blocks[0], out->luma, 16);
  KLJpegIdctPortable(in.blocks[1], out->luma + 8, 16);
  KLJpegIdctPortable(in.blocks[2], out->luma + 8 * 16, 16);
  KLJpegIdctPortable(in.blocks[3], out->luma + 8 * 16 + 8, 16);
  KLJpegIdctPortable(in.blocks[4], out->cb, 8);
  KLJpegIdctPortable(in.blocks[5], out->cr, 8);
}
