// Decodes BMP-file "BITMAP" resources into 5-6-5 stores (layout in bitmap.h).
#include "gfx/bitmap.h"

#include <bit>

namespace {

// Checks a BMP image held in memory and decodes it to 5-6-5 pixels. ReadLayout validates the
// headers and records the offsets, palette size and channel masks; the palette and pixel loops
// rely on those checks and test no bounds themselves. KLReadBitmapInfo stops after the layout and
// reports the size, while KLConvertBitmap goes on to write the rows into the caller's store.
struct BitmapLayout {
  int width;
  int height;
  bool topDown;
  int bits;
  uint32_t masks[3];  // red, green, blue for 16 and 32 bits
  size_t paletteOffset;
  uint32_t paletteEntries;
  size_t rowsOffset;
  size_t rowBytes;
};

// Both readers take little-endian bytes at any alignment and do no range check, so the caller must
// know that the bytes exist.
uint16_t U16(std::span<const uint8_t> d, size_t at) { return static_cast<uint16_t>(d[at] | (d[at + 1] << 8)); }
uint32_t U32(std::span<const uint8_t> d, size_t at) {
  return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
         (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// A channel picked out by a mask, widened (or narrowed) to 8 bits.
int Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask >> shift);
  uint32_t v = (value & mask) >> shift;
  // A wide channel keeps its top 8 bits.
  if (width >= 8) return static_cast<int>(v >> (width - 8));
  // Repeat the bits so that a full channel becomes 255.
  uint32_t wide = 0;
  // For a 5-bit channel two rounds give 10 bits, and the top 8 are kept: 31 becomes 1023 and then
  // 255, 16 becomes 528 and then 132.
  for (int filled = 0; filled < 8; filled += width) wide = (wide << width) | v;
  const int total = ((8 + width - 1) / width) * width;
  return static_cast<int>(wide >> (total - 8));
}

bool MaskUsable(uint32_t mask) {
  // An absent channel is allowed and reads as 0. It must return here, since shifting by the 32
  // trailing zeros of a zero mask is undefined.
  if (mask == 0) return true;
  const uint32_t m = mask >> std::countr_zero(mask);
  // Adding 1 to a solid run carries past it: 31 & 32 is 0, while a mask with a gap such as 5 gives
  // 5 & 6 = 4 and is refused.
  return (m & (m + 1)) == 0;  // one contiguous run of bits
}

KLStatus ReadLayout(std::span<const uint8_t> d, BitmapLayout* l) {
  // These 54 bytes cover every fixed header field read below, and keep the subtraction of 14 from
  // wrapping.
  if (d.size() < 14 + 40 || d[0] != 'B' || d[1] != 'M') return kKLBadBitmap;
  const uint32_t rowsOffset = U32(d, 10);
  const uint32_t headerSize = U32(d, 14);
  if (headerSize < 40 || headerSize > d.size() - 14) return kKLBadBitmap;
  const int32_t width = static_cast<int32_t>(U32(d, 18));
  const int32_t height = static_cast<int32_t>(U32(d, 22));
  const uint16_t planes = U16(d, 26);
  const uint16_t bits = U16(d, 28);
  const uint32_t compression = U32(d, 30);
  const uint32_t coloursUsed = U32(d, 46);
  // The height limits also make the negation below representable. A negative height means that the
  // rows are stored top first.
  if (planes != 1 || width < 1 || width > 32767 || height == 0 || height < -32767 || height > 32767)
    return kKLBadBitmap;
  l->width = width;
  l->height = height < 0 ? -height : height;
  l->topDown = height < 0;
  l->bits = bits;
  l->paletteEntries = 0;
  l->paletteOffset = 14 + headerSize;
  switch (bits) {
    case 1:
    case 4:
    case 8:
      if (compression != 0) return kKLBadBitmap;
      // A count of zero stands for the full palette, such as 16 entries at 4 bits. The limit that
      // follows keeps the count within the 256 entries of KLConvertBitmap's table.
      l->paletteEntries = coloursUsed ? coloursUsed : (1u << bits);
      if (l->paletteEntries > (1u << bits)) return kKLBadBitmap;
      if (l->paletteOffset + 4ull * l->paletteEntries > d.size()) return kKLBadBitmap;
      break;
    case 16:
    case 32:
      if (compression == 0) {
        if (bits == 16) {
          l->masks[0] = 0x7C00, l->masks[1] = 0x03E0, l->masks[2] = 0x001F;
        } else {
          l->masks[0] = 0xFF0000, l->masks[1] = 0x00FF00, l->masks[2] = 0x0000FF;
        }
      } else if (compression == 3) {
        const size_t at = 14 + 40;  // after a 40-byte header, or inside a longer one
        if (at + 12 > d.size()) return kKLBadBitmap;
        for (int i = 0; i < 3; ++i) {
          l->masks[i] = U32(d, at + 4 * static_cast<size_t>(i));
          if (!MaskUsable(l->masks[i])) return kKLBadBitmap;
        }
        // A 16-bit pixel has no upper half for a mask to select.
        if (bits == 16 && ((l->masks[0] | l->masks[1] | l->masks[2]) >> 16) != 0) return kKLBadBitmap;
      } else {
        return kKLBadBitmap;
      }
      break;
    case 24:
      if (compression != 0) return kKLBadBitmap;
      break;
    default: return kKLBadBitmap;
  }
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
  l->rowBytes = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  l->rowsOffset = rowsOffset;
  // The offset is compared with the size first, so that the subtraction cannot wrap.
  if (rowsOffset < 14 + 40 || rowsOffset > d.size() ||
      l->rowBytes * static_cast<size_t>(l->height) > d.size() - rowsOffset)
    return kKLBadBitmap;
  return kKLOk;
}

}  // namespace

KLStatus KLReadBitmapInfo(std::span<const uint8_t> resource, KLBitmapInfo* info) {
  BitmapLayout layout;
  const KLStatus status = ReadLayout(resource, &layout);
  if (status < 0) return status;
  if (info) *info = {layout.width, layout.height};
  return kKLOk;
}

KLStatus KLConvertBitmap(std::span<const uint8_t> resource, plat::PixelStore* store) {
  BitmapLayout l;
  const KLStatus status = ReadLayout(resource, &l);
  if (status < 0) return status;
  // A larger store is accepted; pixels outside the image keep their contents.
  if (!store || store->width() < l.width || store->height() < l.height) return kKLBadBitmap;

  // Zero filling gives pixel indices beyond a short palette a defined colour value of 0.
  uint16_t palette[256] = {};
  for (uint32_t i = 0; i < l.paletteEntries; ++i) {
    const size_t at = l.paletteOffset + 4 * static_cast<size_t>(i);
    // Palette entries are stored as blue, green, red and an unused byte.
    palette[i] = plat::Rgb565(resource[at + 2], resource[at + 1], resource[at]);
  }
  for (int y = 0; y < l.height; ++y) {
    // In a bottom-up image of 10 rows, output row 0 comes from stored row 9.
    const int sourceRow = l.topDown ? y : l.height - 1 - y;
    const uint8_t* row = resource.data() + l.rowsOffset + static_cast<size_t>(sourceRow) * l.rowBytes;
    uint16_t* out = store->row(y);
    for (int x = 0; x < l.width; ++x) {
      switch (l.bits) {
        // The leftmost pixel is the highest bit: x = 5 reads bit 2 of the first byte.
        case 1: out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1]; break;
        // Even columns take the high half of the byte, odd ones the low half.
        case 4: out[x] = palette[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]; break;
        case 8: out[x] = palette[row[x]]; break;
        case 16:
        case 32: {
          const uint32_t v = l.bits == 16
                                 ? static_cast<uint32_t>(row[2 * x] | (row[2 * x + 1] << 8))
                                 : static_cast<uint32_t>(row[4 * x]) | (static_cast<uint32_t>(row[4 * x + 1]) << 8) |
                                       (static_cast<uint32_t>(row[4 * x + 2]) << 16) |
                                       (static_cast<uint32_t>(row[4 * x + 3]) << 24);
          out[x] = plat::Rgb565(Channel(v, l.masks[0]), Channel(v, l.masks[1]), Channel(v, l.masks[2]));
          break;
        }
        case 24: out[x] = plat::Rgb565(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
      }
    }
  }
  return kKLOk;
}
