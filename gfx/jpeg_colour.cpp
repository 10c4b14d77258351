// The portable colour conversion of a JPEG unit to 5-6-5 pixels, by tables of the chrominance
// terms.
#include "gfx/jpeg_colour.h"

#include <algorithm>

namespace {

struct ColourTables {
  int32_t crRed[256];
  int32_t cbBlue[256];
  int32_t crGreen[256];
  int32_t cbGreen[256];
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
  }
};

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

inline int Limit(int value) { return std::clamp(value, 0, 255); }

}  // namespace

void KLJpegColourUnitPortable(const KLJpegUnitSamples& in, uint16_t* out, size_t stride) {
  const ColourTables& c = Colours();
  for (int y = 0; y < 16; ++y, out += stride) {
    const uint8_t* lumaRow = in.luma + y * 16;
    const uint8_t* cbRow = in.cb + (y >> 1) * 8;
    const uint8_t* crRow = in.cr + (y >> 1) * 8;
    // Each chroma sample serves two pixels of the row: its terms are looked up once for both.
    for (int x = 0; x < 16; x += 2) {
      const int blue = cbRow[x >> 1];
      const int red = crRow[x >> 1];
      const int redTerm = c.crRed[red];
      const int greenTerm = (c.cbGreen[blue] + c.crGreen[red]) >> 16;
      const int blueTerm = c.cbBlue[blue];
      for (int i = 0; i < 2; ++i) {
        const int l = lumaRow[x + i];
        const int r = Limit(l + redTerm);
        const int g = Limit(l + greenTerm);
        const int b = Limit(l + blueTerm);
        out[x + i] = static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
      }
    }
  }
}
