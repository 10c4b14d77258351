// The fast integer inverse transform of the JPEG-coded images (Arai, Agui and Nakajima).
#pragma once

#include <cstdint>

// Inputs are dequantised with the transform's scale factors folded in (KLJpegBuildMultipliers)
// and saturated to 16 bits: real pictures stay far inside, and no intermediate overflows.
inline constexpr int32_t kKLJpegMaxInput = INT16_MAX;

// Transforms one block of dequantised coefficients (natural order) into 8 x 8 samples with the
// level shift of 128, clamped to 0..255, rows `stride` bytes apart.
void KLJpegIdctFast(const int16_t coefficients[64], uint8_t* out, int stride);
