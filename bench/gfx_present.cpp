// Presenting the back buffer: the whole screen at 1:1 and scaled, and one cell-sized rectangle.
#include <benchmark/benchmark.h>

#include "gfx/screen.h"

namespace {

// A back buffer with a pattern and a window-sized store standing in for the window.
struct Presenter {
  explicit Presenter(int16_t width, int16_t height) : window(width, height) {
    KLResetGraphics();
    KLStartGraphics();
    KLCreateBackBuffer(240, 268);
    plat::PixelStore& back = *KLGetBackBuffer()->image;
    for (int y = 0; y < back.height(); ++y)
      for (int x = 0; x < back.width(); ++x) back.row(y)[x] = static_cast<uint16_t>(x * 13 + y * 5);
    KLCalculateScreenGeometryFor(width, height);
    KLSetPaintDC(&context);
  }
  ~Presenter() {
    KLSetPaintDC(nullptr);
    KLResetGraphics();
  }
  plat::PixelStore window;
  plat::DrawContext context{0, &window, nullptr, 0};
};

void BM_PresentWhole1to1(benchmark::State& state) {
  Presenter p(176, 180);
  for (auto _ : state) {
    KLUpdateScreen();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 176 * 180);
}
BENCHMARK(BM_PresentWhole1to1);

void BM_PresentWholeScaled(benchmark::State& state) {
  Presenter p(240, 266);
  for (auto _ : state) {
    KLUpdateScreen();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * gKLScreen.present.w * gKLScreen.present.h);
}
BENCHMARK(BM_PresentWholeScaled);

void BM_PresentCellScaled(benchmark::State& state) {
  Presenter p(240, 266);
  const KLRect cell = {16, 29, 16, 16};
  for (auto _ : state) {
    KLUpdateScreen(&cell);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentCellScaled);

}  // namespace
