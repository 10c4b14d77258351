// Speed of the decompressor on a palettised picture and on text, in output bytes per second.
#include "gfx/decompress.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/klpack/compressor.h"

namespace {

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

std::vector<uint8_t> Text() {
  std::string s;
  for (int i = 0; i < 2000; ++i)
    s += "molecule " + std::to_string(i % 97) + " of colour " + std::to_string(i % 8) + "; ";
  return {s.begin(), s.end()};
}

void Run(benchmark::State& state, const std::vector<uint8_t>& data) {
  const std::vector<uint8_t> block = klpack::Compress(data);
  std::vector<uint8_t> out(data.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(KLDecompress(block, out));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  state.counters["ratio"] = static_cast<double>(block.size()) / static_cast<double>(data.size());
}

void BM_DecompressPicture(benchmark::State& state) { Run(state, PictureIndices()); }
void BM_DecompressText(benchmark::State& state) { Run(state, Text()); }

}  // namespace

BENCHMARK(BM_DecompressPicture);
BENCHMARK(BM_DecompressText);
