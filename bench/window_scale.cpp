// The SDL window's picture: the device screen zoomed and widened into a 32-bit window surface.
#include "framework/platform/sdl/window_scale.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void BM_ScaleToRgb32(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const int sw = 176, sh = 220, dw = sw * zoom + 64, dh = sh * zoom + 40;  // with a letterbox border
  std::vector<uint16_t> source(static_cast<size_t>(sw) * sh);
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint16_t>(i * 40503u);
  std::vector<uint8_t> dest(static_cast<size_t>(dw) * dh * 4);
  const plat::Letterbox box = plat::FitLetterbox(sw, sh, dw, dh);
  for (auto _ : state) {
    plat::ScaleToRgb32(source.data(), sw, sh, sw, box, plat::Rgb32Layout{16, 8, 0}, dest.data(), dw, dh, dw * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * dw * dh);
}
BENCHMARK(BM_ScaleToRgb32)->Arg(1)->Arg(3)->Arg(5);

}  // namespace
