// Reading "BITMAP" resources into 5-6-5 pixel stores.
//
// A "BITMAP" resource is the byte image of a BMP file, little-endian:
//   file header, 14 bytes: "BM", file size (u32, not checked), 4 reserved bytes, offset of the
//     pixel rows from the start of the resource (u32);
//   info header at offset 14: its size (u32, 40 or more), width (i32, 1..32767), height (i32;
//     positive: rows stored bottom-up, negative: top-down; 1..32767 rows), planes (u16, 1),
//     bits per pixel (u16: 1, 4, 8, 16, 24 or 32), compression (u32: 0 plain, 3 bit fields),
//     image size, two resolutions (ignored), colours used (u32, 0 meaning 2^bits), important
//     colours (ignored);
//   with compression 3 and a 40-byte info header, three u32 channel masks (red, green, blue)
//     follow it; a longer header carries them at its offset 40;
//   at 1, 4 and 8 bits a colour table of 4-byte entries (blue, green, red, 0) follows;
//   pixel rows padded to 4 bytes. Plain 16-bit pixels are 5-5-5, 24-bit ones blue, green, red,
//   plain 32-bit ones blue, green, red, unused.
// Every channel is widened to 8 bits and rounded to 5-6-5 by dropping its low bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/kl_types.h"
#include "platform/plat_screen.h"

struct KLBitmapInfo {
  int width;
  int height;
};

// Checks the resource and reports its size; kKLBadBitmap when it cannot be read.
KLStatus KLReadBitmapInfo(std::span<const uint8_t> resource, KLBitmapInfo* info);
// Converts the bitmap into `store`, which must be at least its size.
KLStatus KLConvertBitmap(std::span<const uint8_t> resource, plat::PixelStore* store);
