// Writing pictures as the BMP-file images that "BITMAP" and "ICON" resources hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// 24-bit, bottom-up: the picture's colours.
std::vector<uint8_t> EncodeBmp(const Picture& picture);
// 24-bit, bottom-up: the mask, black where the picture is opaque and white elsewhere.
std::vector<uint8_t> EncodeMaskBmp(const Picture& picture);
// 32-bit with an alpha channel (bit-field header), bottom-up, from straight RGBA bytes.
std::vector<uint8_t> EncodeBmpWithAlpha(int width, int height, const std::vector<uint8_t>& rgba);

// Writes through a temporary file, so that a failed run leaves no half-written output;
// false on failure.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artgen
