// Speed of the decompressor, in output bytes per second, on one file of each kind its blocks
// come from: each leans on other actions of the fast loop.
#include "gfx/decompress.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tools/klpack/compressor.h"

namespace {

// Palette indices: soft bands and a circle. Short and far copies of a row's runs.
std::vector<uint8_t> PictureIndices() {
  std::vector<uint8_t> v;
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < 176; ++x) {
      int c = (x / 11 + y / 14) & 15;
      if ((x - 88) * (x - 88) + (y - 110) * (y - 110) < 1600) c = 200 + ((x ^ y) & 3);
      v.push_back(static_cast<uint8_t>(c));
    }
  }
  return v;
}

// Text: short literal runs between short copies of a few bytes, the most actions per byte.
std::vector<uint8_t> Text() {
  std::string s;
  for (int i = 0; i < 2000; ++i)
    s += "molecule " + std::to_string(i % 97) + " of colour " + std::to_string(i % 8) + "; ";
  return {s.begin(), s.end()};
}

// An 8-bit sound effect: tones whose pitch and loudness change, with a little noise. Copies over
// a period of a few to a few dozen samples, many of them overlapping, between single literals.
std::vector<uint8_t> Sound() {
  std::vector<uint8_t> v;
  std::mt19937 random(5);
  for (int note = 0; note < 12; ++note) {
    const int period = 6 + note * 5;
    for (int i = 0; i < 700; ++i) {
      const int level = 90 - i / 10;
      const int sample = (i % period) < period / 2 ? level : -level;
      v.push_back(static_cast<uint8_t>(128 + sample + (i % 50 == 0 ? static_cast<int>(random() % 5) : 0)));
    }
  }
  return v;
}

// A mask: large areas of one value and shapes repeated from far back. Long repeats and long
// copies, some over a period of a few bytes.
std::vector<uint8_t> Mask() {
  std::vector<uint8_t> v;
  for (int y = 0; y < 220; ++y) {
    for (int x = 0; x < 176 * 4; ++x) {
      const bool inside = (x / 4 - 88) * (x / 4 - 88) + (y - 110) * (y - 110) < 3600;
      v.push_back(inside ? ((x % 4 == 3) ? 0 : 255) : (y % 40 < 20 ? 1 : 0));
    }
  }
  return v;
}

// Data that does not compress (a photo's JPEG file): runs of literals, one after another.
std::vector<uint8_t> Incompressible() {
  std::vector<uint8_t> v(200000);
  std::mt19937 random(11);
  for (uint8_t& b : v) b = static_cast<uint8_t>(random());
  return v;
}

void Run(benchmark::State& state, const std::vector<uint8_t>& data) {
  const std::vector<uint8_t> block = klpack::Compress(data);
  std::vector<uint8_t> out(data.size());
  if (KLDecompress(block, out) != static_cast<int64_t>(data.size()) || out != data) {
    state.SkipWithError("the block does not decompress to its data");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(KLDecompress(block, out));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  state.counters["ratio"] = static_cast<double>(block.size()) / static_cast<double>(data.size());
}

void BM_DecompressPicture(benchmark::State& state) { Run(state, PictureIndices()); }
void BM_DecompressText(benchmark::State& state) { Run(state, Text()); }
void BM_DecompressSound(benchmark::State& state) { Run(state, Sound()); }
void BM_DecompressMask(benchmark::State& state) { Run(state, Mask()); }
void BM_DecompressIncompressible(benchmark::State& state) { Run(state, Incompressible()); }

}  // namespace

BENCHMARK(BM_DecompressPicture);
BENCHMARK(BM_DecompressText);
BENCHMARK(BM_DecompressSound);
BENCHMARK(BM_DecompressMask);
BENCHMARK(BM_DecompressIncompressible);
