// Speed of klpack's compressor on a palettised picture, text, noise and a picture larger than the
// absolute copies' 64 KiB reach, in input bytes per second; "ratio" is the block's size over the
// input's.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tools/klpack/compressor.h"

namespace {

// Palette indices of a w x h picture: flat tiles, a disc with a dither and a noisy band.
std::vector<uint8_t> Picture(int w, int h) {
  std::mt19937 random(3);
  std::vector<uint8_t> v;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int c = (x / 11 + y / 14) & 15;
      if ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * w / 20) c = 200 + ((x ^ y) & 3);
      if (y > h * 4 / 5) c = 100 + static_cast<int>(random() % 6);
      v.push_back(static_cast<uint8_t>(c));
    }
  }
  return v;
}

std::vector<uint8_t> Text() {
  std::string s;
  for (int i = 0; i < 2000; ++i) {
    s += "molecule " + std::to_string(i * 7919 % 997) + " of colour " + std::to_string(i % 8) + "; ";
  }
  return {s.begin(), s.end()};
}

std::vector<uint8_t> Noise() {
  std::mt19937 random(5);
  std::vector<uint8_t> v(65536);
  for (uint8_t& b : v) b = static_cast<uint8_t>(random());
  return v;
}

void Run(benchmark::State& state, const std::vector<uint8_t>& data) {
  size_t size = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> block = klpack::Compress(data);
    size = block.size();
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(data.size());
}

void BM_CompressPicture(benchmark::State& state) { Run(state, Picture(176, 220)); }
void BM_CompressLargePicture(benchmark::State& state) { Run(state, Picture(640, 480)); }
void BM_CompressText(benchmark::State& state) { Run(state, Text()); }
void BM_CompressNoise(benchmark::State& state) { Run(state, Noise()); }

}  // namespace

BENCHMARK(BM_CompressPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressLargePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressNoise)->Unit(benchmark::kMillisecond);
