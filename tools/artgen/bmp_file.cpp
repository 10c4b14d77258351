// BMP encoding: a 14-byte file header, a 40-byte info header, then 24-bit rows, bottom-up,
// each padded to 4 bytes.
#include "tools/artgen/bmp_file.h"

#include <cstdio>
#include <fstream>

namespace artgen {
namespace {

// Low byte first, as BMP fields are little-endian; Put32 sends its low half first for the same
// reason.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

std::vector<uint8_t> Headers(int width, int height) {
  // Rounds the row's bits up to whole 32-bit words: width 102 gives 2448 bits, 77 words, 308 bytes
  // for 306 bytes of colour. The padding in Encode24 must agree with this, or the sizes in the
  // header are wrong.
  const uint32_t rowBytes = ((uint32_t(width) * 24 + 31) / 32) * 4;
  const uint32_t offset = 14 + 40;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + rowBytes * uint32_t(height));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, uint32_t(width));
  // A positive height declares the rows bottom-up, the order in which Encode24 appends them.
  Put32(b, uint32_t(height));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, rowBytes * uint32_t(height));
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  return b;
}

template <typename PixelOf>
std::vector<uint8_t> Encode24(int width, int height, PixelOf pixelOf) {
  std::vector<uint8_t> b = Headers(width, height);
  for (int y = height - 1; y >= 0; --y) {
    // Counted per row, because the 54 header bytes already in the buffer are not a multiple of 4.
    size_t written = 0;
    for (int x = 0; x < width; ++x) {
      const Pixel p = pixelOf(x, y);
      // BMP stores blue first.
      b.push_back(p.b);
      b.push_back(p.g);
      b.push_back(p.r);
      written += 3;
    }
    while (written % 4) b.push_back(0), ++written;
  }
  return b;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Picture& picture) {
  return Encode24(picture.width, picture.height, [&](int x, int y) { return picture.at(x, y); });
}

std::vector<uint8_t> EncodeMaskBmp(const Picture& picture) {
  return Encode24(picture.width, picture.height, [&](int x, int y) {
    return picture.isOpaque(x, y) ? Pixel{0, 0, 0} : Pixel{255, 255, 255};
  });
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary lies beside the target, so the rename stays within one file system.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace artgen
