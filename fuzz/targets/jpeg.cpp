// Fuzz target: a JPEG-coded plane image (6-byte header and bare scan) decoded as `kltool jpeg`
// decodes it: refused before any picture is made when the scan cannot hold its units.
#include "gfx/jpeg.h"

#include <span>
#include <vector>

#include "fuzz/support/fuzz_platform.h"
#include "gfx/planes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> coded(data, size);
  KLJpegHeader header{};
  if (!KLReadJpegHeader(coded, &header) || header.width == 0 || header.height == 0) return 0;
  if (size < KLJpegLeastCodedSize(header.width, header.height)) return 0;
  if (!KLPlaneSizeAllowed(header.width, header.height)) return 0;
  std::vector<uint16_t> pixels(static_cast<size_t>(header.width) * header.height);
  if (KLDecodeJpeg(coded, pixels) < 0) return 0;
  uint32_t sum = 0;
  for (uint16_t p : pixels) sum += p;
  return static_cast<int>(sum & 0);
}
