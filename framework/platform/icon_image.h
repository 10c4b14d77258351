// The program's icon as the platform reads it from its ICON resource, to hand to the desktop.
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

// An ICON resource is a BMP file image: 32 bits a pixel with red, green, blue and alpha masks
// (BI_BITFIELDS), or 24 bits (opaque); rows bottom-up, or top-down for a negative height.
// Nothing when the bytes are not such an image, whole.
std::optional<RgbaImage> DecodeIcon(std::span<const uint8_t> bytes);

}  // namespace plat::detail
