// Writing pictures as the BMP-file images that "BITMAP" resources hold.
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

// Writes through a temporary file, so that a failed run leaves no half-written output;
// false on failure.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artgen
