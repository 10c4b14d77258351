// Pictures for the JPEG decoder's tests: photographic-like and flat artwork, 8-bit RGB.
#pragma once

#include <cstdint>
#include <vector>

namespace velbrin::test {

// Smooth gradients, soft shapes, texture and grain, like a photograph.
std::vector<uint8_t> PhotoLikePicture(int width, int height, uint32_t seed);
// Flat colour areas with hard edges and thin lines, like drawn artwork.
std::vector<uint8_t> FlatArtPicture(int width, int height);

}  // namespace velbrin::test
