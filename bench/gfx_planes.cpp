// Copying a masked 176 x 180 plane into the back buffer, and the same plane without its mask.
#include <benchmark/benchmark.h>

#include "gfx/planes.h"

namespace {

// Times copying one 176 x 180 rectangle from plane 2001, with and without a mask. Both benchmarks
// build the same pixels here before the timed loop and reset the graphics after it, so the mask is
// the only difference.
void SetUp(bool withMask) {
  KLResetGraphics();
  KLStartGraphics();
  KLCreateBackBuffer(240, 268);
  KLCreatePlane(2001, 176, 180, withMask);
  KLPlane* plane = KLGetPlane(2001);
  for (int y = 0; y < 180; ++y) {
    for (int x = 0; x < 176; ++x) {
      plane->image->row(y)[x] = static_cast<uint16_t>(x * 91 + y * 7);
      // Squares of 8 x 8 alternate; 22 fit across, so exactly half of every row is 0xFFFF.
      if (withMask) plane->mask->row(y)[x] = (x / 8 + y / 8) % 2 ? 0xFFFF : 0;
    }
  }
  KLDrawToScreen();
}

void BM_MaskedPlaneCopy(benchmark::State& state) {
  SetUp(true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(KLDrawPlaneRect(2001, 0, 0, 0, 0, 176, 180));
    benchmark::ClobberMemory();
  }
  // Two bytes per pixel; mask bytes are not counted.
  state.SetBytesProcessed(state.iterations() * 176 * 180 * 2);
  KLResetGraphics();
}
BENCHMARK(BM_MaskedPlaneCopy);

void BM_PlainPlaneCopy(benchmark::State& state) {
  SetUp(false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(KLDrawPlaneRect(2001, 0, 0, 0, 0, 176, 180));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 176 * 180 * 2);
  KLResetGraphics();
}
BENCHMARK(BM_PlainPlaneCopy);

}  // namespace
