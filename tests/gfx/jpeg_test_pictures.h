// Pictures for the JPEG decoder's tests: photographic-like and flat artwork, 8-bit RGB; and real
// pictures read from files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velbrin::test {

// Smooth gradients, soft shapes, texture and grain, like a photograph.
std::vector<uint8_t> PhotoLikePicture(int width, int height, uint32_t seed);
// Flat colour areas with hard edges and thin lines, like drawn artwork.
std::vector<uint8_t> FlatArtPicture(int width, int height);

// libjpeg's decode of a JPEG file into RGB, with its fast integer transform (JDCT_IFAST) and
// without fancy upsampling; false on failure.
bool LibjpegDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* width, int* height);

// A file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// An uncompressed 24-bit BMP (as the game's art is generated) into RGB, top row first; false
// for any other file.
bool ReadBmp24(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* width, int* height);

}  // namespace velbrin::test
