// One 16 x 16 unit of a JPEG-coded image on its way from the entropy decoder through the inverse
// transform to the colour conversion.
#pragma once

#include <cstdint>

// The six blocks of a unit as the entropy decoder leaves them: dequantised coefficients in natural
// order, saturated to 16 bits. Aligned for whole-vector loads.
struct alignas(32) KLJpegUnitCoefficients {
  static constexpr int kBlocks = 6;  // luminance top-left, top-right, bottom-left, bottom-right, Cb, Cr
  int16_t blocks[kBlocks][64];
};

// The samples of a unit after the inverse transform: 16 x 16 luminance, 8 x 8 of each chrominance.
struct alignas(32) KLJpegUnitSamples {
  uint8_t luma[16 * 16];
  uint8_t cb[8 * 8];
  uint8_t cr[8 * 8];
};
