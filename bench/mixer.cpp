// The mixer's Render in frames per second, with each set of inner loops (portable, SSE4.1,
// AVX2): 4 and 32 busy voices of mixed formats, and 8-bit voices on short loops as module
// music plays them, stepping below one source sample a frame (the vector loops' case) or above.
#include "audio/mixer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "audio/mixer_loops.h"

namespace {

const MixerLoops* LoopSet(int64_t which) {
  if (which == 0) return &MixerPortableLoops();
  return which == 1 ? MixerSse41Loops() : MixerAvx2Loops();
}

const char* LoopName(int64_t which) { return which == 0 ? "portable" : which == 1 ? "sse4.1" : "avx2"; }

void RenderAndCount(benchmark::State& state, Mixer& mixer, bool stereo, int64_t which) {
  constexpr int kFrames = 2000;  // one output buffer
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
  state.SetLabel(std::string(stereo ? "stereo " : "mono ") + LoopName(which));
}

void RenderBusy(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  const bool stereo = state.range(1) != 0;
  const MixerLoops* loops = LoopSet(state.range(2));
  if (loops == nullptr) {
    state.SkipWithError("this CPU lacks these vector loops");
    return;
  }
  std::vector<uint8_t> data(65536);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
  Mixer mixer;
  mixer.loops = loops;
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
  RenderAndCount(state, mixer, stereo, state.range(2));
}

// Eight signed 8-bit voices on loops of 64 to 1024 bytes, as the game's module instruments are.
void RenderEightBitLoops(benchmark::State& state) {
  const bool stereo = state.range(0) != 0;
  const bool fast = state.range(1) != 0;
  const MixerLoops* loops = LoopSet(state.range(2));
  if (loops == nullptr) {
    state.SkipWithError("this CPU lacks these vector loops");
    return;
  }
  constexpr int kVoices = 8;
  std::vector<std::vector<uint8_t>> samples(kVoices);
  Mixer mixer;
  mixer.loops = loops;
  mixer.SetRate(kMixerDefaultRate);
  mixer.InitChannels(kVoices);
  mixer.stereo = stereo ? 1 : 0;
  for (int c = 0; c < kVoices; ++c) {
    samples[c].resize(size_t{256} + (size_t{64} << (c % 5)));
    for (size_t i = 0; i < samples[c].size(); ++i) samples[c][i] = static_cast<uint8_t>((i * (5 + c)) ^ (i >> 3));
    MixerChannel& ch = mixer.channels[c];
    ch.SetSample(samples[c].data(), samples[c].data() + samples[c].size(), samples[c].data() + 256, 4600,
                 kMixerSigned8);
    ch.SetChannelVolume(static_cast<int16_t>(20 + 5 * c));
    ch.SetPan(c * 2);
    ch.TriggerNote(fast ? 7 : 3 + c % 3, (c * 5) % 12);
  }
  RenderAndCount(state, mixer, stereo, state.range(2));
}

BENCHMARK(RenderBusy)->ArgNames({"channels", "stereo", "loops"})->ArgsProduct({{4, 32}, {0, 1}, {0, 1, 2}});
BENCHMARK(RenderEightBitLoops)->ArgNames({"stereo", "fast", "loops"})->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}});

}  // namespace
