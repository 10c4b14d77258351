// The portable fast integer inverse transform: the scaled 8-point transform of Arai, Agui and
// Nakajima, columns then rows, with the 16-bit terms and full-width products of jpeg_idct.h.
#include "gfx/jpeg_idct.h"

#include <algorithm>

namespace {

// The constants, 8 fractional bits.
constexpr int32_t kSqrt2 = 362;      // 1.414213562
constexpr int32_t kC2Times2 = 473;   // 1.847759065 = 2 cos(pi / 8)
constexpr int32_t kC2MinusC6 = 277;  // 1.082392200
constexpr int32_t kC2PlusC6 = 669;   // 2.613125930

inline int16_t Wrap(int32_t value) { return static_cast<int16_t>(value); }  // modulo 2^16
// The term in full (up to 17 bits) times the constant, down by 8, kept to 16 bits.
inline int16_t Mul(int32_t term, int32_t constant) { return Wrap((term * constant) >> 8); }

// One 8-point transform over in[0], in[step], ... in[7 step]; results in out[0..7].
inline void Transform(const int16_t* in, int step, int16_t out[8]) {
  // Even part.
  const int16_t e10 = Wrap(in[0] + in[4 * step]);
  const int16_t e11 = Wrap(in[0] - in[4 * step]);
  const int16_t e13 = Wrap(in[2 * step] + in[6 * step]);
  const int16_t e12 = Wrap(Mul(in[2 * step] - in[6 * step], kSqrt2) - e13);
  const int16_t even0 = Wrap(e10 + e13);
  const int16_t even3 = Wrap(e10 - e13);
  const int16_t even1 = Wrap(e11 + e12);
  const int16_t even2 = Wrap(e11 - e12);

  // Odd part.
  const int16_t z13 = Wrap(in[5 * step] + in[3 * step]);
  const int16_t z10 = Wrap(in[5 * step] - in[3 * step]);
  const int16_t z11 = Wrap(in[1 * step] + in[7 * step]);
  const int16_t z12 = Wrap(in[1 * step] - in[7 * step]);
  const int16_t odd7 = Wrap(z11 + z13);
  const int16_t o11 = Mul(z11 - z13, kSqrt2);
  const int16_t z5 = Mul(z10 + z12, kC2Times2);
  const int16_t o10 = Wrap(Mul(z12, kC2MinusC6) - z5);
  const int16_t o12 = Wrap(Mul(z10, -kC2PlusC6) + z5);
  const int16_t odd6 = Wrap(o12 - odd7);
  const int16_t odd5 = Wrap(o11 - odd6);
  const int16_t odd4 = Wrap(o10 + odd5);

  out[0] = Wrap(even0 + odd7);
  out[7] = Wrap(even0 - odd7);
  out[1] = Wrap(even1 + odd6);
  out[6] = Wrap(even1 - odd6);
  out[2] = Wrap(even2 + odd5);
  out[5] = Wrap(even2 - odd5);
  out[4] = Wrap(even3 + odd4);
  out[3] = Wrap(even3 - odd4);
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
      std::fill(line, line + 8, KLJpegSample(in[0]));
      continue;
    }
    int16_t result[8];
    Transform(in, 1, result);
    for (int x = 0; x < 8; ++x) line[x] = KLJpegSample(result[x]);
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
