// The fast integer inverse transform of the JPEG-coded images (Arai, Agui and Nakajima), in a
// portable form and, on x86-64, in SSE2 and AVX2 forms that agree with it bit for bit.
#pragma once

#include <cstdint>

#include "gfx/jpeg_unit.h"

// Inputs are dequantised with the transform's scale factors folded in (KLJpegBuildMultipliers)
// and saturated to 16 bits.
inline constexpr int32_t kKLJpegMaxInput = INT16_MAX;

// The transform's arithmetic is that of 16-bit vector lanes, so that every form gives the same
// samples for every input: sums and differences wrap to 16 bits, and a product by a constant c
// (8 fractional bits) is the high half of the 16 x 16-bit product of the term times 4 (wrapping)
// and c times 64, which is (term * c) >> 8, rounded down, while 4 x term fits 16 bits. Inputs
// carry two extra bits (the multipliers of KLJpegBuildMultipliers); the final shift by 5 removes
// them with the transform's 8, the level shift adds 128 and samples saturate to 0..255. Real
// pictures keep every term far inside 16 bits, where this is the exact integer transform.

// Transforms one block of coefficients (natural order) into 8 x 8 samples, rows `stride` bytes
// apart.
void KLJpegIdctPortable(const int16_t coefficients[64], uint8_t* out, int stride);

// Transforms the six blocks of a unit into its samples.
void KLJpegIdctUnitPortable(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);

#if defined(__x86_64__)
// The same on SSE2 (every x86-64 processor) and on AVX2 (two blocks at a time; call it only
// when the processor has AVX2).
void KLJpegIdctUnitSse2(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);
void KLJpegIdctUnitAvx2(const KLJpegUnitCoefficients& in, KLJpegUnitSamples* out);
#endif
