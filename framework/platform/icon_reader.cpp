// Reads an ICON resource (a BMP file image, 32-bit with alpha or 24-bit) into RGBA pixels.
//
// Layout, little-endian: file header of 14 bytes ("BM", file size u32, reserved u32, pixel
// offset u32); info header (size u32 at 14: 40, 108 or 124; width i32; height i32, negative
// for top-down rows; planes u16 = 1; bits u16 = 24 or 32; compression u32: 0 = BI_RGB,
// 3 = BI_BITFIELDS); with BI_BITFIELDS the red, green, blue and alpha masks follow at 54, 58,
// 62 and 66 (a 40-byte header has the first three there and no alpha). Rows are padded to
// 4 bytes.
#include <bit>

#include "framework/platform/icon_image.h"

namespace plat::detail {
namespace {

// Larger than any icon a desktop asks for; a header that claims more is damaged.
constexpr int32_t kLargestSide = 1024;

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// One channel of a pixel, scaled to 8 bits; a mask of 0 gives the fallback.
uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t fallback) {
  if (mask == 0) return fallback;
  const uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  const uint32_t top = mask >> std::countr_zero(mask);
  return uint8_t((value * 255 + top / 2) / top);
}

}  // namespace

std::optional<RgbaImage> DecodeIcon(std::span<const uint8_t> b) {
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const uint32_t offset = Read32(b, 10);
  const uint32_t infoSize = Read32(b, 14);
  const int32_t width = static_cast<int32_t>(Read32(b, 18));
  const int32_t rawHeight = static_cast<int32_t>(Read32(b, 22));
  const uint16_t bits = Read16(b, 28);
  const uint32_t compression = Read32(b, 30);
  if (infoSize != 40 && infoSize != 108 && infoSize != 124) return std::nullopt;
  if (rawHeight == INT32_MIN) return std::nullopt;
  const int32_t height = rawHeight < 0 ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || Read16(b, 26) != 1) return std::nullopt;

  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};  // red, green, blue, alpha
  if (bits == 32 && compression == 3) {
    const size_t maskCount = infoSize >= 108 ? 4 : 3;
    if (b.size() < 54 + 4 * maskCount) return std::nullopt;
    for (size_t i = 0; i < maskCount; ++i) masks[i] = Read32(b, 54 + 4 * i);
    if (masks[0] == 0 || masks[1] == 0 || masks[2] == 0) return std::nullopt;
  } else if (!((bits == 24 || bits == 32) && compression == 0)) {
    return std::nullopt;
  }

  const size_t bytesPerPixel = bits / 8;
  const size_t rowBytes = (size_t(width) * bytesPerPixel + 3) / 4 * 4;
  if (offset < 14 + infoSize || offset > b.size() || b.size() - offset < rowBytes * size_t(height)) return std::nullopt;

  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * size_t(height) * 4);
  for (int32_t y = 0; y < height; ++y) {
    const int32_t sourceRow = rawHeight < 0 ? y : height - 1 - y;
    const size_t row = offset + size_t(sourceRow) * rowBytes;
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = row + size_t(x) * bytesPerPixel;
      const uint32_t pixel = bits == 32 ? Read32(b, at) : uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16;
      uint8_t* out = &image.pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
      out[0] = Channel(pixel, masks[0], 0);
      out[1] = Channel(pixel, masks[1], 0);
      out[2] = Channel(pixel, masks[2], 0);
      out[3] = Channel(pixel, masks[3], 255);
    }
  }
  return image;
}

}  // namespace plat::detail
