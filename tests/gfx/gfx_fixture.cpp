// Bitmap resources made in code for the graphics tests.
#include "tests/gfx/gfx_fixture.h"

#include "core/byte_order.h"

namespace velbrin::test {
namespace {

// Builds BMP file images in memory, so that tests have bitmaps whose pixels they know. Headers
// sizes and zero-fills the whole file, then writes the header fields; each maker asks its callback
// for every pixel and stores it at the offset its row order gives. Row padding and unwritten
// fields stay zero.
std::vector<uint8_t> Headers(int width, int height, int bits, uint32_t compression, size_t extra, size_t rowBytes,
                             int rows) {
  const size_t offset = 14 + 40 + extra;
  std::vector<uint8_t> v(offset + rowBytes * static_cast<size_t>(rows), 0);
  v[0] = 'B';
  v[1] = 'M';
  KLWriteLE32(v.data() + 2, static_cast<uint32_t>(v.size()));
  KLWriteLE32(v.data() + 10, static_cast<uint32_t>(offset));
  KLWriteLE32(v.data() + 14, 40);
  KLWriteLE32(v.data() + 18, static_cast<uint32_t>(width));
  KLWriteLE32(v.data() + 22, static_cast<uint32_t>(height));
  KLWriteLE16(v.data() + 26, 1);
  KLWriteLE16(v.data() + 28, static_cast<uint32_t>(bits));
  KLWriteLE32(v.data() + 30, compression);
  return v;
}

}  // namespace

std::vector<uint8_t> MakeBmp24(int width, int height, const std::function<Rgb(int, int)>& pixel) {
  // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12.
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> v = Headers(width, height, 24, 0, 0, rowBytes, height);
  for (int y = 0; y < height; ++y) {
    // The picture's top row goes last: with height 2, y = 0 lands one row after byte 54, where the
    // 14 + 40 header bytes end.
    const size_t row = 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixel(x, y);
      v[row + 3 * static_cast<size_t>(x)] = static_cast<uint8_t>(c.b);
      v[row + 3 * static_cast<size_t>(x) + 1] = static_cast<uint8_t>(c.g);
      v[row + 3 * static_cast<size_t>(x) + 2] = static_cast<uint8_t>(c.r);
    }
  }
  return v;
}

std::vector<uint8_t> MakeBmp565TopDown(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
  const size_t rowBytes = (static_cast<size_t>(width) * 2 + 3) & ~size_t{3};
  // The negative height marks the rows as top-down; the 12 extra bytes hold the three masks, which
  // moves the pixels to byte 66.
  std::vector<uint8_t> v = Headers(width, -height, 16, 3, 12, rowBytes, height);
  KLWriteLE32(v.data() + 54, 0xF800);
  KLWriteLE32(v.data() + 58, 0x07E0);
  KLWriteLE32(v.data() + 62, 0x001F);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      KLWriteLE16(v.data() + 66 + static_cast<size_t>(y) * rowBytes + 2 * static_cast<size_t>(x), pixel(x, y));
  return v;
}

}  // namespace velbrin::test
