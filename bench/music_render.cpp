// Rendering module music as the game does (mono) and as a stereo build would: seconds of
// music made per second of CPU, for the game's own module.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/module.h"
#include "audio/module_render.h"

namespace {

// The game's module beside the build tree's program: bench/ is one folder below it.
std::vector<uint8_t> GameModule() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  std::ifstream in(exe.parent_path().parent_path() / "velbrin-music.s3m", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RenderAMinute(benchmark::State& state) {
  static const std::vector<uint8_t> image = GameModule();
  S3MModule module;
  if (module.LoadImage(image) != 0) {
    state.SkipWithError("velbrin-music.s3m is missing: build the velbrin_music target");
    return;
  }
  const bool stereo = state.range(0) != 0;
  const int order = static_cast<int>(state.range(1));
  std::vector<int16_t> buffer(2000 * 2);
  for (auto _ : state) {
    ModuleRenderer renderer(module, order, stereo);
    for (int block = 0; block < 60 * 22050 / 2000; ++block) renderer.Render(buffer.data(), 2000);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["music_s_per_cpu_s"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(RenderAMinute)
    ->ArgNames({"stereo", "order"})
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({0, 45})
    ->Args({1, 45})
    ->Unit(benchmark::kMillisecond);
