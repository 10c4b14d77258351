// The fast integer inverse transform: the scaled 8-point transform of Arai, Agui and Nakajima,
// with constants of 8 fractional bits, products shifted down as soon as they are formed (no
// rounding), inputs carrying two extra bits that the final shift by 5 removes.
#include "gfx/jpeg_idct.h"

#include <algorithm>

namespace {

constexpr int kConstBits = 8;
constexpr int kPassBits = 2;
constexpr int32_t kSqrt2 = 362;      // 1.414213562
constexpr int32_t kC2Times2 = 473;   // 1.847759065 = 2 cos(pi / 8)
constexpr int32_t kC2MinusC6 = 277;  // 1.082392200
constexpr int32_t kC2PlusC6 = 669;   // 2.613125930

inline int32_t Mul(int32_t value, int32_t constant) {
  return static_cast<int32_t>((static_cast<int64_t>(value) * constant) >> kConstBits);
}

inline uint8_t Sample(int32_t value) {
  return static_cast<uint8_t>(std::clamp((value >> (kPassBits + 3)) + 128, 0, 255));
}

// One 8-point transform over in[0], in[step], ... in[7 step]; results in out[0..7].
inline void Transform(const int32_t* in, int step, int32_t out[8]) {
  // Even part.
  const int32_t e10 = in[0] + in[4 * step];
  const int32_t e11 = in[0] - in[4 * step];
  const int32_t e13 = in[2 * step] + in[6 * step];
  const int32_t e12 = Mul(in[2 * step] - in[6 * step], kSqrt2) - e13;
  const int32_t even0 = e10 + e13;
  const int32_t even3 = e10 - e13;
  const int32_t even1 = e11 + e12;
  const int32_t even2 = e11 - e12;

  // Odd part.
  const int32_t z13 = in[5 * step] + in[3 * step];
  const int32_t z10 = in[5 * step] - in[3 * step];
  const int32_t z11 = in[1 * step] + in[7 * step];
  const int32_t z12 = in[1 * step] - in[7 * step];
  const int32_t odd7 = z11 + z13;
  const int32_t o11 = Mul(z11 - z13, kSqrt2);
  const int32_t z5 = Mul(z10 + z12, kC2Times2);
  const int32_t o10 = Mul(z12, kC2MinusC6) - z5;
  const int32_t o12 = Mul(z10, -kC2PlusC6) + z5;
  const int32_t odd6 = o12 - odd7;
  const int32_t odd5 = o11 - odd6;
  const int32_t odd4 = o10 + odd5;

  out[0] = even0 + odd7;
  out[7] = even0 - odd7;
  out[1] = even1 + odd6;
  out[6] = even1 - odd6;
  out[2] = even2 + odd5;
  out[5] = even2 - odd5;
  out[4] = even3 + odd4;
  out[3] = even3 - odd4;
}

}  // namespace

void KLJpegIdctFast(const int16_t coefficients[64], uint8_t* out, int stride) {
  int32_t work[64];
  // Columns first. A column whose AC terms are all zero is its DC term throughout.
  int32_t wide[64];
  std::copy(coefficients, coefficients + 64, wide);
  for (int column = 0; column < 8; ++column) {
    const int32_t* in = wide + column;
    if ((in[8] | in[16] | in[24] | in[32] | in[40] | in[48] | in[56]) == 0) {
      for (int row = 0; row < 8; ++row) work[row * 8 + column] = in[0];
      continue;
    }
    int32_t result[8];
    Transform(in, 8, result);
    for (int row = 0; row < 8; ++row) work[row * 8 + column] = result[row];
  }
  // Then rows, shifting down by 8 and the two extra bits.
  for (int row = 0; row < 8; ++row) {
    const int32_t* in = work + row * 8;
    uint8_t* line = out + row * stride;
    if ((in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7]) == 0) {
      std::fill(line, line + 8, Sample(in[0]));
      continue;
    }
    int32_t result[8];
    Transform(in, 1, result);
    for (int x = 0; x < 8; ++x) line[x] = Sample(result[x]);
  }
}
