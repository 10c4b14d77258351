// Decoder of the JPEG-coded plane images.
//
// Coded image (little-endian): width (2), height (2), quality (2, clamped to 1..100), then the
// entropy-coded data of a baseline sequential scan: no markers, no byte stuffing, no restart
// intervals. The image is covered by 16 x 16 units in rows from the top, each of four luminance
// blocks (top-left, top-right, bottom-left, bottom-right), one Cb and one Cr block, coded with
// the standard's example Huffman tables and quantised with its example tables at the quality.
//
// The data may come from outside the program: a code that is not in its table, coefficients
// that run past the end of a block and data that ends before the last unit make the decode
// fail, and nothing is read past the data.
#include <algorithm>

#include "gfx/jpeg.h"
#include "gfx/jpeg_entropy.h"
#include "gfx/jpeg_kernels.h"
#include "gfx/jpeg_unit.h"

namespace {

struct Tables {
  KLJpegBlockTables blocks[2];  // luminance, chrominance
};

}  // namespace

bool KLReadJpegHeader(std::span<const uint8_t> coded, KLJpegHeader* header) {
  if (coded.size() < kKLJpegHeaderSize) return false;
  header->width = static_cast<uint16_t>(coded[0] | (coded[1] << 8));
  header->height = static_cast<uint16_t>(coded[2] | (coded[3] << 8));
  header->quality = coded[4] | (coded[5] << 8);
  return true;
}

uint64_t KLJpegLeastCodedSize(uint16_t width, uint16_t height) {
  const uint64_t units = ((width + 15u) / 16u) * static_cast<uint64_t>((height + 15u) / 16u);
  return kKLJpegHeaderSize + 4 * units;
}

KLStatus KLDecodeJpeg(std::span<const uint8_t> coded, std::span<uint16_t> pixels) {
  KLJpegHeader header;
  if (!KLReadJpegHeader(coded, &header)) return kKLJpegBadData;
  if (header.width == 0 || header.height == 0) return kKLJpegBadSize;
  if (coded.size() < KLJpegLeastCodedSize(header.width, header.height)) return kKLJpegBadData;
  const size_t width = header.width;
  const size_t height = header.height;
  if (pixels.size() < width * height) return kKLJpegBadData;

  Tables tables;
  KLJpegBuildBlockTables(header.quality, false, &tables.blocks[0]);
  KLJpegBuildBlockTables(header.quality, true, &tables.blocks[1]);

  KLJpegBits bits;
  KLJpegStartBits(coded.data() + kKLJpegHeaderSize, coded.size() - kKLJpegHeaderSize, &bits);
  int16_t predictors[3] = {0, 0, 0};
  const KLJpegKernels& kernels = KLJpegCurrentKernels();
  KLJpegUnitCoefficients coefficients;
  KLJpegUnitSamples samples;
  uint16_t edge[16 * 16];  // a unit cut by the right or bottom edge, before its visible part is copied
  for (size_t y0 = 0; y0 < height; y0 += 16) {
    const size_t rows = std::min<size_t>(16, height - y0);
    for (size_t x0 = 0; x0 < width; x0 += 16) {
      const size_t columns = std::min<size_t>(16, width - x0);
      // The whole unit is decoded, then transformed, then converted, so that each vector kernel
      // runs over a whole unit.
      for (int b = 0; b < KLJpegUnitCoefficients::kBlocks; ++b) {
        const KLJpegBlockTables& kind = tables.blocks[b < 4 ? 0 : 1];
        if (KLJpegDecodeBlock(&bits, kind, &predictors[b < 4 ? 0 : b - 3], coefficients.blocks[b]) < 0) {
          return kKLJpegBadData;
        }
      }
      kernels.transformUnit(coefficients, &samples);
      uint16_t* out = pixels.data() + y0 * width + x0;
      if (rows == 16 && columns == 16) {
        kernels.convertUnit(samples, out, width);
        continue;
      }
      kernels.convertUnit(samples, edge, 16);
      for (size_t y = 0; y < rows; ++y) std::copy(edge + y * 16, edge + y * 16 + columns, out + y * width);
    }
  }
  return kKLOk;
}
