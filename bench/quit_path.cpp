// The audio side of quitting: turning the wave output off with sound playing, as the Exit
// command's stop does. Wall time per stop, and the device clock's milliseconds it lets pass
// (the headless device's clock moves only when the stop waits on time): a stop that waits on
// the device instead of sleeping takes neither.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "audio/mixer.h"
#include "audio/wave_out_device.h"
#include "platform/headless/headless_backend.h"
#include "platform/plat_clock.h"
#include "platform/plat_init.h"
#include "platform/plat_window.h"

namespace {

void OutputOffWhilePlaying(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velbrin-bench-quit-" + std::to_string(::getpid()));
  plat::Options options;
  options.headless = true;
  options.configDir = (dir / "config").string();
  options.dataDir = (dir / "data").string();
  if (!plat::Start(options, plat::CreateHeadlessBackend)) {
    state.SkipWithError("the headless platform does not start");
    return;
  }
  static uint8_t tone[8000];
  for (size_t i = 0; i < sizeof tone; ++i) tone[i] = static_cast<uint8_t>(i * 7);
  WaveOutDevice device;
  device.Init();
  uint64_t clockMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    MixerChannel& voice = device.GetMixer().channels[1];
    voice.SetSample(tone, tone + sizeof tone, nullptr, 0, kMixerUnsigned8);
    voice.SetChannelVolume(256);
    voice.Trigger(1712);
    device.Enable(true);
    plat::AdvanceClock(150);  // mid-buffer, one playing and one queued
    const uint32_t before = plat::GetTickCount();
    state.ResumeTiming();
    device.Enable(false);
    clockMs += plat::GetTickCount() - before;
  }
  state.counters["device_clock_ms"] =
      benchmark::Counter(static_cast<double>(clockMs), benchmark::Counter::kAvgIterations);
  plat::Stop();
  std::filesystem::remove_all(dir);
}
BENCHMARK(OutputOffWhilePlaying)->Unit(benchmark::kMillisecond);

}  // namespace
