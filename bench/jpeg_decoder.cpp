// Speed of the JPEG-coded image decoder on a 1024 x 768 photograph-like picture, in pixels per
// second: the whole decode on the widest path and on each path, its entropy decoding alone
// (every block's coefficients, no transform), and the inverse transform and the colour
// conversion alone on each path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gfx/jpeg.h"
#include "gfx/jpeg_entropy.h"
#include "gfx/jpeg_kernels.h"
#include "gfx/jpeg_tables.h"
#include "tools/klpack/jpeg_scan.h"

namespace {

// Builds one synthetic picture and feeds it to the decoder at several depths. The whole-decode
// benchmarks encode it with klpack and time KLDecodeJpeg. The coefficient benchmark walks the same
// coded bytes block by block, and the kernel benchmarks skip the coded form and hand prepared
// units straight to one path's functions. Both dimensions must stay multiples of 16, because the
// loops below step in whole 16 x 16 units and handle no partial unit at an edge.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

std::vector<uint8_t> Picture() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  uint32_t noise = 1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A linear congruential generator with a fixed seed, so every run codes the same picture.
      // The grain comes from the top four bits, since the low bits of such a generator repeat
      // after short periods; 0 to 15 less 8 gives -8 to 7.
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 28) - 8;
      const double t = std::sin(x * 0.02) * std::cos(y * 0.03);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(128 + 90 * t) + grain, 0, 255));
      // The clamp matters at the ends of the ramp: on the last row 767 * 255 / 768 is 254, and a
      // grain of 7 makes 261, which would wrap to 5 in a byte.
      p[1] = static_cast<uint8_t>(std::clamp(y * 255 / kHeight + grain, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(x * 255 / kWidth - grain, 0, 255));
    }
  }
  return rgb;
}

// Forces a path for one benchmark; false (and the benchmark skipped) when it does not run here.
bool UsePath(benchmark::State& state, KLJpegPath path) {
  if (KLJpegForcePath(path)) return true;
  state.SkipWithError("this path does not run on this machine");
  return false;
}

// The benchmark's argument is the encoder's quality. Encoding and the output buffer's allocation
// stay outside the timed loop.
void BM_DecodeJpeg(benchmark::State& state) {
  const std::vector<uint8_t> rgb = Picture();
  std::string error;
  const std::vector<uint8_t> coded =
      klpack::EncodeCodedImage(rgb.data(), kWidth, kHeight, static_cast<int>(state.range(0)), &error);
  std::vector<uint16_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  // One untimed decode first, so that a failure is reported as an error and not timed as a very
  // fast decode.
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
  // Index 0 holds the luminance tables and 1 the chroma tables. They are built from `quality`, not
  // read from the coded header, so it must be the quality the picture was encoded with. Each call
  // builds them again, so their cost is part of the timed work.
  KLJpegBlockTables tables[2];
  KLJpegBuildBlockTables(quality, false, &tables[0]);
  KLJpegBuildBlockTables(quality, true, &tables[1]);
  KLJpegBits bits;
  // The subtraction is unsigned: the caller must rule out empty data first, or the length would
  // wrap to a huge value.
  KLJpegStartBits(coded.data() + kKLJpegHeaderSize, coded.size() - kKLJpegHeaderSize, &bits);
  // One running DC predictor per component, carried from unit to unit; resetting them inside the
  // loop would give wrong DC values.
  int16_t predictors[3] = {0, 0, 0};
  int16_t block[64];
  // 64 * 48 = 3072 units, hence 18432 blocks. The count comes from the constants, so only a
  // picture of this size can be walked.
  constexpr int kUnits = (kWidth / 16) * (kHeight / 16);
  for (int unit = 0; unit < kUnits; ++unit) {
    for (int b = 0; b < 6; ++b) {
      // Blocks 0 to 3 use the luminance tables and predictor 0; block 4 (Cb) uses the chroma
      // tables with predictor 1, and block 5 (Cr) the same tables with predictor 2.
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
  // The trial decode runs only when there are coded bytes. `checksum` is never reset between
  // passes: its value means nothing, it only keeps the decoding from being optimised away.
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

// The same at quality 75 on a forced path.
void BM_DecodeJpegOnPath(benchmark::State& state, KLJpegPath path) {
  if (!UsePath(state, path)) return;
  BM_DecodeJpeg(state);
  // The forced path outlives this function, so it is undone here for the benchmarks that follow.
  // This is reached even when BM_DecodeJpeg skips with an error, since that only returns early.
  KLJpegUseBestPath();
}

// The picture's units as the entropy decoder would leave them at quality 75: each block's
// transform (computed exactly), quantised, then dequantised with the fast transform's
// multipliers. The luminance blocks come from the green channel, Cb and Cr from blue and red
// of the unit's top-left 8 x 8 pixels (the speed depends only on which terms are zero).
std::vector<KLJpegUnitCoefficients> PictureUnits() {
  const std::vector<uint8_t> rgb = Picture();
  int32_t multipliers[2][64];
  uint16_t quant[2][64];
  for (int chroma = 0; chroma < 2; ++chroma) {
    KLJpegBuildMultipliers(75, chroma != 0, multipliers[chroma]);
    KLJpegQuantTable(75, chroma != 0, quant[chroma]);
  }
  // The forward 8 x 8 DCT straight from its definition, 64 samples for each of 64 terms. Terms are
  // stored row by row (v * 8 + u), the same index that picks the quantiser and the multiplier.
  auto block = [&](int x0, int y0, int channel, int chroma, int16_t out[64]) {
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) {
            // Samples are centred on zero before the transform. A flat block of 192 becomes 64
            // everywhere: its sum at u = v = 0 is 4096, the scale there is 0.5 / 4, and the DC
            // term is 512.
            const int sample = rgb[(static_cast<size_t>(y0 + y) * kWidth + x0 + x) * 3 + channel] - 128;
            sum += sample * std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
          }
        }
        const double scale = (u == 0 ? M_SQRT1_2 : 1.0) * (v == 0 ? M_SQRT1_2 : 1.0) / 4;
        const int i = v * 8 + u;
        const long quantised = std::lround(sum * scale / quant[chroma][i]);
        out[i] = static_cast<int16_t>(quantised * multipliers[chroma][i]);  // wraps, as the decoder does
      }
    }
  };
  std::vector<KLJpegUnitCoefficients> units;
  for (int y0 = 0; y0 < kHeight; y0 += 16) {
    for (int x0 = 0; x0 < kWidth; x0 += 16) {
      KLJpegUnitCoefficients& unit = units.emplace_back();
      // Bit 0 of b moves right and bit 1 moves down, so b = 2 is the lower left block at (x0, y0 +
      // 8).
      for (int b = 0; b < 4; ++b) block(x0 + (b & 1) * 8, y0 + (b >> 1) * 8, 1, 0, unit.blocks[b]);
      block(x0, y0, 2, 1, unit.blocks[4]);
      block(x0, y0, 0, 1, unit.blocks[5]);
    }
  }
  return units;
}

void BM_TransformUnits(benchmark::State& state, KLJpegPath path) {
  const KLJpegKernels* kernels = KLJpegKernelsFor(path);
  if (kernels == nullptr) return state.SkipWithError("this path does not run on this machine");
  // Static because the exact transform is slow (about 75 million inner steps) and the library may
  // call this function several times; the paths share the one set of units.
  static const std::vector<KLJpegUnitCoefficients> units = PictureUnits();
  KLJpegUnitSamples samples;
  for (auto _ : state) {
    for (const KLJpegUnitCoefficients& unit : units) {
      kernels->transformUnit(unit, &samples);
      benchmark::DoNotOptimize(samples);
    }
  }
  // A unit covers 256 pixels, so one pass over the 3072 units counts as the full 1024 x 768
  // picture.
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * units.size() * 256, benchmark::Counter::kIsRate);
}

void BM_ConvertUnits(benchmark::State& state, KLJpegPath path) {
  const KLJpegKernels* kernels = KLJpegKernelsFor(path);
  if (kernels == nullptr) return state.SkipWithError("this path does not run on this machine");
  // The picture's own samples: the units of its green, blue and red channels as they lie.
  const std::vector<uint8_t> rgb = Picture();
  std::vector<KLJpegUnitSamples> units;
  for (int y0 = 0; y0 < kHeight; y0 += 16) {
    for (int x0 = 0; x0 < kWidth; x0 += 16) {
      KLJpegUnitSamples& unit = units.emplace_back();
      for (int i = 0; i < 256; ++i)
        unit.luma[i] = rgb[(static_cast<size_t>(y0 + i / 16) * kWidth + x0 + i % 16) * 3 + 1];
      // Chroma takes every second pixel in both directions: i = 9 reads the pixel two right and
      // two down from the unit's corner.
      for (int i = 0; i < 64; ++i) {
        const size_t at = (static_cast<size_t>(y0 + i / 8 * 2) * kWidth + x0 + i % 8 * 2) * 3;
        unit.cb[i] = rgb[at + 2];
        unit.cr[i] = rgb[at];
      }
    }
  }
  std::vector<uint16_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    // The units are consumed in the order they were built, row by row, so each lands on its own
    // place in the picture. The index starts again with every pass.
    size_t u = 0;
    for (int y0 = 0; y0 < kHeight; y0 += 16) {
      for (int x0 = 0; x0 < kWidth; x0 += 16)
        kernels->convertUnit(units[u++], &pixels[static_cast<size_t>(y0) * kWidth + x0], kWidth);
    }
    benchmark::ClobberMemory();
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DecodeJpeg)->Arg(50)->Arg(75)->Arg(95)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJpegCoefficients)->Arg(50)->Arg(75)->Arg(95)->Unit(benchmark::kMillisecond);
// The argument is still needed here, because BM_DecodeJpeg reads its quality from range(0).
BENCHMARK_CAPTURE(BM_DecodeJpegOnPath, portable, KLJpegPath::kPortable)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeJpegOnPath, sse2, KLJpegPath::kSse2)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeJpegOnPath, avx2, KLJpegPath::kAvx2)->Arg(75)->Unit(benchmark::kMillisecond);
// No quality argument: PictureUnits is fixed at 75, and the colour conversion below starts from
// raw samples.
BENCHMARK_CAPTURE(BM_TransformUnits, portable, KLJpegPath::kPortable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TransformUnits, sse2, KLJpegPath::kSse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TransformUnits, avx2, KLJpegPath::kAvx2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertUnits, portable, KLJpegPath::kPortable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertUnits, sse2, KLJpegPath::kSse2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertUnits, avx2, KLJpegPath::kAvx2)->Unit(benchmark::kMicrosecond);
