// Rendering module music in mono and in stereo (as the desktop game plays it): seconds of
// music made per second of CPU, for the game's own module and for a real module from a Debian
// package (njam-data's ritam.s3m, 16 channels, once through).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/module.h"
#include "audio/module_render.h"

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's module beside the build tree's program: bench/ is one folder below it.
std::vector<uint8_t> GameModule() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return ReadFile(exe.parent_path().parent_path() / "velbrin-music.s3m");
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

// ritam.s3m from its first order, once through (2 878 848 frames).
void RenderARealModule(benchmark::State& state) {
  static const std::vector<uint8_t> image = ReadFile("/usr/share/games/njam/data/ritam.s3m");
  S3MModule module;
  if (module.LoadImage(image) != 0) {
    state.SkipWithError("ritam.s3m is missing: install the Debian package njam-data");
    return;
  }
  const bool stereo = state.range(0) != 0;
  constexpr int64_t kFrames = 2878848;
  std::vector<int16_t> buffer(2000 * 2);
  for (auto _ : state) {
    ModuleRenderer renderer(module, 0, stereo);
    for (int64_t done = 0; done < kFrames; done += 2000)
      renderer.Render(buffer.data(), static_cast<int32_t>(std::min<int64_t>(2000, kFrames - done)));
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["music_s_per_cpu_s"] =
      benchmark::Counter(static_cast<double>(kFrames) / kMixerDefaultRate * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(RenderARealModule)->ArgNames({"stereo"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderAMinute)
    ->ArgNames({"stereo", "order"})
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({0, 45})
    ->Args({1, 45})
    ->Unit(benchmark::kMillisecond);
