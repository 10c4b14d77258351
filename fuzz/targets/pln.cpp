// Fuzz target: an "aPLN" image resource through the plane loader, and a loaded plane drawn
// (with its mask) into the drawing plane and read pixel by pixel.
#include "gfx/pln.h"

#include <span>

#include "fuzz/support/fuzz_platform.h"
#include "gfx/planes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartGraphicsOnce();
  KLPlane plane{};
  if (KLLoadPlaneFromPLNMemPtr(&plane, std::span<const uint8_t>(data, size)) < 0) return 0;
  KLSpriteDraw(&plane, 0, 0, -3, 5, plane.width, plane.height);
  uint32_t sum = 0;
  const uint16_t* bits = KLGetPlaneBits(&plane, 0);
  for (int y = 0; y < plane.height; ++y) {
    for (int x = 0; x < plane.width; ++x) sum += bits[y * plane.rowWords + x];
  }
  if (const uint16_t* mask = KLGetPlaneBits(&plane, 1)) sum += mask[0];
  KLReleasePlane(&plane);
  return static_cast<int>(sum & 0);
}
