// Reads a PNG held in memory (an icon resource) into 8-bit RGBA pixels.
#include <png.h>

#include "framework/platform/png_image.h"

namespace plat::detail {

std::optional<RgbaImage> DecodePng(std::span<const uint8_t> bytes) {
  // Larger than any icon a desktop asks for; a header that claims more is damaged.
  constexpr png_uint_32 kLargestSide = 1024;
  if (bytes.empty()) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

}  // namespace plat::detail
