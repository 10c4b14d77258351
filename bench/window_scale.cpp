// The SDL window's picture: the device screen zoomed and widened into a 32-bit window surface,
// whole and, as the idle title presents it, only the rectangle that changed.
#include "platform/sdl/window_scale.h"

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

// The title's emblem turned: 22 x 18 pixels at (84, 121) of the 176 x 220 screen differ from
// the picture shown; found, then redrawn at zoom 3 into a 528 x 660 window.
struct TurnedEmblem {
  static constexpr int kW = 176, kH = 220, kZoom = 3, kWindowW = kW * kZoom, kWindowH = kH * kZoom;
  static constexpr plat::PixelRect kEmblem{84, 121, 22, 18};
  TurnedEmblem() : shown(static_cast<size_t>(kW) * kH), now(shown.size()), window(shown.size() * kZoom * kZoom) {
    for (size_t i = 0; i < shown.size(); ++i) shown[i] = now[i] = static_cast<uint16_t>(i * 40503u);
    for (int y = kEmblem.y; y < kEmblem.y + kEmblem.height; ++y)
      for (int x = kEmblem.x; x < kEmblem.x + kEmblem.width; ++x) now[static_cast<size_t>(y) * kW + x] ^= 0x7BEF;
  }
  std::vector<uint16_t> shown, now;
  std::vector<uint32_t> window;
  const plat::Letterbox box = plat::FitLetterbox(kW, kH, kWindowW, kWindowH);
};

void BM_ChangedRectOfTurnedEmblem(benchmark::State& state) {
  TurnedEmblem e;
  for (auto _ : state) {
    benchmark::DoNotOptimize(plat::ChangedRect(e.now.data(), e.shown.data(), e.kW, e.kH, e.kW));
  }
  state.SetItemsProcessed(state.iterations() * e.kW * e.kH);
}
BENCHMARK(BM_ChangedRectOfTurnedEmblem);

void BM_ScaleRectOfTurnedEmblem(benchmark::State& state) {
  TurnedEmblem e;
  const plat::PixelRect rect = plat::ChangedRect(e.now.data(), e.shown.data(), e.kW, e.kH, e.kW);
  for (auto _ : state) {
    plat::ScaleRectToRgb32(e.now.data(), e.kW, e.kH, e.kW, e.box, plat::Rgb32Layout{16, 8, 0},
                           reinterpret_cast<uint8_t*>(e.window.data()), e.kWindowW, e.kWindowH, e.kWindowW * 4, rect);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleRectOfTurnedEmblem);

// The band of rows the window redrew for the same change before it redrew rectangles.
void BM_ScaleRowsOfTurnedEmblem(benchmark::State& state) {
  TurnedEmblem e;
  for (auto _ : state) {
    int top = 0, bottom = 0;
    plat::ScaleRowsToRgb32(e.now.data(), e.kW, e.kH, e.kW, e.box, plat::Rgb32Layout{16, 8, 0},
                           reinterpret_cast<uint8_t*>(e.window.data()), e.kWindowW, e.kWindowH, e.kWindowW * 4,
                           e.kEmblem.y, e.kEmblem.y + e.kEmblem.height, &top, &bottom);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleRowsOfTurnedEmblem);

}  // namespace
