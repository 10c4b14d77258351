// The fast integer inverse transform of the JPEG-coded images (Arai, Agui and Nakajima), in a
// portable form and, on x86-64, in SSE2 and AVX2 forms that agree with it bit for bit.
#pragma once

#include <cstdint>

#include "gfx/jpeg_unit.h"

// The transform is the IJG library's fast integer one in its C form, 16-bit terms and all, for
// every input: inputs are the coefficients dequantised with the scale factors folded in
// (KLJpegBuildMultipliers) and kept to 16 bits as they wrap; sums and differences wrap to 16
// bits; a product by a constant c of 8 fractional bits is (term * c) >> 8, rounded down, of the
// term in full (a sum or difference of two 16-bit terms has 17 bits), kept to 16 bits; inputs
// carry two extra bits, so a sample is the final term down by 5 with the level shift of 128,
// taken from the term's bits 5 to 14 (a term past +-16383 wraps there, as the C form's range
// table does) and saturated to 0..255.
//
// The vector forms compute the products in 16-bit lanes as the high half of (4 term) x (64 c),
// which is exact while |term| < 8192; a block with a term past that (hard edges at full scale,
// low qualities, crafted data) is transformed again by the portable form.
inline constexpr int32_t kKLJpegLaneTermLimit = 8192;

// Transforms one block of coefficients (natural order) into 8 x 8 samples, rows `stride` bytes
// apart.
void KLJpegIdctPortable(const int16_t coefficients[64], uint8_t* out, int stride);

// Transforms the six blocks of a unit into its samples.
void KLJpegIdctUnitPortable(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);

// The sample of a final term: its bits 5 to 14 as a signed value, moved up by 128, saturated.
inline uint8_t KLJpegSample(int16_t term) {
  const int value = (static_cast<int16_t>(term * 2) >> 6) + 128;
  return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

#if defined(__x86_64__)
// The same on SSE2 (every x86-64 processor) and on AVX2 (two blocks at a time; call it only
// when the processor has AVX2).
void KLJpegIdctUnitSse2(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);
void KLJpegIdctUnitAvx2(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);
#endif
