// The mixer's Render with 4 and 32 busy channels, mono and stereo, in frames per second.
#include "audio/mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void RenderBusy(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  const bool stereo = state.range(1) != 0;
  std::vector<uint8_t> data(65536);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
  Mixer mixer;
  mixer.SetRate(kMixerDefaultRate);
  mixer.InitChannels(channels);
  mixer.stereo = stereo ? 1 : 0;
  for (int c = 0; c < channels; ++c) {
    MixerChannel& ch = mixer.channels[c];
    // Every voice loops, so all stay busy however long the benchmark runs; a quarter are 16-bit.
    const int8_t format = c % 4 == 3 ? kMixerSigned16 : kMixerUnsigned8;
    ch.SetSample(data.data(), data.data() + data.size(), data.data() + 1024, 4055 + 40 * c, format);
    ch.SetChannelVolume(static_cast<int16_t>(64 + c));
    ch.SetPan(c % 16);
    ch.TriggerNote(4 + c % 3, c % 12);
  }
  constexpr int kFrames = 2000;  // one output buffer
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
  state.SetLabel(stereo ? "stereo" : "mono");
}

BENCHMARK(RenderBusy)->ArgNames({"channels", "stereo"})->Args({4, 0})->Args({32, 0})->Args({4, 1})->Args({32, 1});

}  // namespace
