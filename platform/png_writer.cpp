// Writes a 5-6-5 store as an 8-bit RGB PNG, expanding each channel by bit replication.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/plat_screen.h"

namespace plat {

bool WritePng(const PixelStore& store, const char* path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(store.width()) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(store.width()), static_cast<png_uint_32>(store.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < store.height(); ++y) {
    const uint16_t* src = store.row(y);
    for (int x = 0; x < store.width(); ++x) {
      const uint16_t p = src[x];
      const int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<uint8_t>((r << 3) | (r >> 2));
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
}

}  // namespace plat
