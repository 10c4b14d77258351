// The portable colour conversion of a JPEG unit to 5-6-5 pixels, by tables of the chrominance
// terms and of each channel's saturated value in its place in the pixel.
#include "gfx/jpeg_colour.h"

#include <algorithm>

namespace {

// A channel's value (luminance plus term) runs from -256 to 511 at most; each of these tables
// gives it saturated to 0..255 and already in its place in the 5-6-5 pixel.
constexpr int kLimitOffset = 256;
constexpr int kLimitRange = 768;

struct ColourTables {
  int32_t crRed[256];
  int32_t cbBlue[256];
  int32_t crGreen[256];
  int32_t cbGreen[256];
  uint16_t red[kLimitRange];
  uint16_t green[kLimitRange];
  uint16_t blue[kLimitRange];
  ColourTables() {
    constexpr int32_t kHalf = 1 << 15;
    constexpr int32_t k1_402 = 91881;
    constexpr int32_t k1_772 = 116130;
    constexpr int32_t k0_714 = 46802;
    constexpr int32_t k0_344 = 22554;
    for (int i = 0; i < 256; ++i) {
      const int32_t x = i - 128;
      crRed[i] = (k1_402 * x + kHalf) >> 16;
      cbBlue[i] = (k1_772 * x + kHalf) >> 16;
      crGreen[i] = -k0_714 * x;
      cbGreen[i] = -k0_344 * x + kHalf;
    }
    for (int i = 0; i < kLimitRange; ++i) {
      const int value = std::clamp(i - kLimitOffset, 0, 255);
      red[i] = static_cast<uint16_t>((value & 0xF8) << 8);
      green[i] = static_cast<uint16_t>((value & 0xFC) << 3);
      blue[i] = static_cast<uint16_t>(value >> 3);
    }
  }
};

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

}  // namespace

void KLJpegColourUnitPortable(const KLJpegUnitSamples& in, uint16_t* out, size_t stride) {
  const ColourTables& c = Colours();
  for (int y = 0; y < 16; ++y, out += stride) {
    const uint8_t* lumaRow = in.luma + y * 16;
    const uint8_t* cbRow = in.cb + (y >> 1) * 8;
    const uint8_t* crRow = in.cr + (y >> 1) * 8;
    // Each chroma sample serves two pixels of the row: its terms are looked up once for both,
    // as the places in the saturating tables that its luminance values index.
    for (int x = 0; x < 16; x += 2) {
      const int blue = cbRow[x >> 1];
      const int red = crRow[x >> 1];
      const uint16_t* r = c.red + kLimitOffset + c.crRed[red];
      const uint16_t* g = c.green + kLimitOffset + ((c.cbGreen[blue] + c.crGreen[red]) >> 16);
      const uint16_t* b = c.blue + kLimitOffset + c.cbBlue[blue];
      const int l0 = lumaRow[x];
      const int l1 = lumaRow[x + 1];
      out[x] = static_cast<uint16_t>(r[l0] | g[l0] | b[l0]);
      out[x + 1] = static_cast<uint16_t>(r[l1] | g[l1] | b[l1]);
    }
  }
}
