// PNG pictures the platform reads: the program's icon, handed to the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat::detail {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top first, 4 bytes a pixel: red, green, blue, alpha
};

// The picture, or nothing when the bytes are not a PNG that can be read whole.
std::optional<RgbaImage> DecodePng(std::span<const uint8_t> bytes);

}  // namespace plat::detail
