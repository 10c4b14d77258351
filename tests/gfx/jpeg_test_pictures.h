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

// Hard-edged black and white pictures of our own making, 8-bit RGB.
enum class HardEdges {
  kChecker,      // squares of `period` pixels
  kRows,         // horizontal stripes `period` pixels high
  kColumns,      // vertical stripes `period` pixels wide
  kTextOnWhite,  // bitmap text in black on white, its pixels `period` wide
  kTextOnBlack,  // the same in white on black
};
std::vector<uint8_t> HardEdgedPicture(HardEdges kind, int period, int width, int height);
const char* HardEdgesName(HardEdges kind);

// A crop of an RGB picture.
std::vector<uint8_t> Crop(const std::vector<uint8_t>& rgb, int width, int x0, int y0, int cropWidth, int cropHeight);

// A baseline JFIF file around a bare scan of the engine's format: the standard tables at the
// quality, 4:2:0, the scan's bytes stuffed. libjpeg decodes it as the engine does.
std::vector<uint8_t> JfifAroundScan(const std::vector<uint8_t>& scan, int width, int height, int quality);

// libjpeg's decode of a JPEG file into RGB, with its fast integer transform (JDCT_IFAST) and
// without fancy upsampling; false on failure. The tests' libjpeg runs its C form, its SIMD
// off (JSIMD_FORCENONE=1 is set before its first use): that form is the one the decoder gives.
bool LibjpegDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* width, int* height);

// A file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// An uncompressed 24-bit BMP (as the game's art is generated) into RGB, top row first; false
// for any other file.
bool ReadBmp24(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* width, int* height);

}  // namespace velbrin::test
