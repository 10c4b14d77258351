// Speed of the JPEG-coded image decoder on a 1024 x 768 photograph-like picture, in pixels per
// second: the whole decode, and its entropy decoding alone (every block's coefficients, no
// transform).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/jpeg.h"
#include "gfx/jpeg_entropy.h"
#include "tools/klpack/jpeg_scan.h"

namespace {

// Times two depths of decoding on one generated picture: the full path to 16-bit pixels, and the
// coefficients alone. Both encode the picture at the quality given as the benchmark argument and
// try one decode before the timed loop, so a failure is reported instead of measured. Both count
// whole pictures as pixels per second, so the gap between them shows the cost of what follows
// entropy decoding.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

std::vector<uint8_t> Picture() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  uint32_t noise = 1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Unsigned arithmetic wraps, and the fixed seed gives the same grain on every run.
      noise = noise * 1664525u + 1013904223u;
      // The top four bits, 0 to 15, become -8 to 7.
      const int grain = static_cast<int>(noise >> 28) - 8;
      const double t = std::sin(x * 0.02) * std::cos(y * 0.03);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(128 + 90 * t) + grain, 0, 255));
      // Grain can leave the byte range: the top row with grain -8 would give -8 without the clamp.
      p[1] = static_cast<uint8_t>(std::clamp(y * 255 / kHeight + grain, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(x * 255 / kWidth - grain, 0, 255));
    }
  }
  return rgb;
}

void BM_DecodeJpeg(benchmark::State& state) {
  const std::vector<uint8_t> rgb = Picture();
  std::string error;
  const std::vector<uint8_t> coded =
      klpack::EncodeCodedImage(rgb.data(), kWidth, kHeight, static_cast<int>(state.range(0)), &error);
  std::vector<uint16_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  if (KLDecodeJpeg(coded, pixels) != 0) {
    state.SkipWithError("the benchmark's picture does not decode");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(KLDecodeJpeg(coded, pixels));
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate);
  state.counters["coded bytes"] = static_cast<double>(coded.size());
}

// The scan's blocks in unit order (four luminance, Cb, Cr), decoded into coefficients only.
bool DecodeCoefficients(const std::vector<uint8_t>& coded, int quality, int64_t* checksum) {
  // Index 0 holds the luminance tables, 1 the chroma ones. They are built from `quality`, so it
  // must be the value the picture was encoded with.
  KLJpegBlockTables tables[2];
  KLJpegBuildBlockTables(quality, false, &tables[0]);
  KLJpegBuildBlockTables(quality, true, &tables[1]);
  KLJpegBits bits;
  KLJpegStartBits(coded.data() + kKLJpegHeaderSize, coded.size() - kKLJpegHeaderSize, &bits);
  int16_t predictors[3] = {0, 0, 0};
  int16_t block[64];
  // 64 x 48 = 3072 units; the division is exact because both sides are multiples of 16.
  constexpr int kUnits = (kWidth / 16) * (kHeight / 16);
  for (int unit = 0; unit < kUnits; ++unit) {
    for (int b = 0; b < 6; ++b) {
      // Blocks 0 to 3 share predictor 0 and table 0; block 4 (Cb) takes predictor 1 and block 5
      // (Cr) predictor 2, both with table 1. Predictors carry over from unit to unit, so blocks
      // must be decoded in order.
      const int end = KLJpegDecodeBlock(&bits, tables[b >= 4], &predictors[b < 4 ? 0 : b - 3], block);
      if (end < 0) return false;
      *checksum += end + block[0];
    }
  }
  return true;
}

void BM_DecodeJpegCoefficients(benchmark::State& state) {
  const std::vector<uint8_t> rgb = Picture();
  const int quality = static_cast<int>(state.range(0));
  std::string error;
  const std::vector<uint8_t> coded = klpack::EncodeCodedImage(rgb.data(), kWidth, kHeight, quality, &error);
  int64_t checksum = 0;
  // The empty test comes first: DecodeCoefficients subtracts the header size from the length,
  // which would wrap around for an empty vector.
  if (coded.empty() || !DecodeCoefficients(coded, quality, &checksum)) {
    state.SkipWithError("the benchmark's picture does not decode");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeCoefficients(coded, quality, &checksum));
    benchmark::DoNotOptimize(checksum);
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate);
  state.counters["coded bytes"] = static_cast<double>(coded.size());
}

}  // namespace

BENCHMARK(BM_DecodeJpeg)->Arg(50)->Arg(75)->Arg(95)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpegCoefficients)->Arg(50)->Arg(75)->Arg(95)->Unit(benchmark::kMillisecond);
