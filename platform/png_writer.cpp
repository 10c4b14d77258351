// Writes a 5-6-5 store as an 8-bit RGB PNG, expanding each channel by bit replication. The file
// is written under a temporary name and moved into place whole; libpng's own messages are
// kept from stderr, and what went wrong comes back to the caller to say in its own line.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal/output_file.h"
#include "platform/plat_screen.h"

namespace plat {
namespace {

struct PngFailure {
  std::string why;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  // A failed write has left its reason in errno; libpng only knows that it failed.
  failure->why = errno != 0 ? std::strerror(errno) : message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const PixelStore& store, const char* path, std::string* why) {
  detail::OutputFile file;
  if (!file.Open(path, why)) return false;
  PngFailure failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  if (!png) {
    *why = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *why = "out of memory";
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(store.width()) * 3);
  errno = 0;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *why = failure.why;
    return false;  // the file abandons its temporary
  }
  png_init_io(png, file.stream());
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
  return file.Commit(why);
}

bool WritePng(const PixelStore& store, const char* path) {
  std::string why;
  return WritePng(store, path, &why);
}

}  // namespace plat
