// Colour conversion of the JPEG-coded images: a unit's YCbCr samples (chrominance replicated over
// 2 x 2 pixels) to 5-6-5 pixels, in a portable form and, on x86-64, SSE2 and AVX2 forms that
// agree with it bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/jpeg_unit.h"

// The conversion is JFIF's in 16.16 fixed point, each chrominance term rounded on its own:
//   R = Y + round(1.40200 (Cr - 128))
//   G = Y + ((-0.34414 (Cb - 128) - 0.71414 (Cr - 128) + 1/2) >> 16, both constants in 16.16)
//   B = Y + round(1.77200 (Cb - 128))
// each saturated to 0..255, then packed as (R & 0xF8) << 8 | (G & 0xFC) << 3 | B >> 3.
// The 16.16 constants: 1.40200 = 91881, 1.77200 = 116130, 0.71414 = 46802, 0.34414 = 22554.

// Converts a whole unit into 16 rows of 16 pixels, rows `stride` pixels apart.
void KLJpegColourUnitPortable(const KLJpegUnitSamples& in, uint16_t* out, size_t stride);

#if defined(__x86_64__)
// The same on SSE2 (every x86-64 processor) and on AVX2 (call it only when the processor has it).
void KLJpegColourUnitSse2(const KLJpegUnitSamples& in, uint16_t* out, size_t stride);
void KLJpegColourUnitAvx2(const KLJpegUnitSamples& in, uint16_t* out, size_t stride);
#endif
