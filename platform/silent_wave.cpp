// The silent wave output, for a desktop where no audio device opens: it consumes buffers in
// real time on a thread of its own and sends their done messages, so the program runs on.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "platform/internal/wave_stream.h"
#include "platform/plat_wave.h"

namespace plat::detail {
namespace {

class SilentSink : public WaveSink {
 public:
  explicit SilentSink(WaveStream& stream) : stream_(stream) {
    thread_ = std::thread([this] { Run(); });
  }
  ~SilentSink() override { Stop(); }

  void Stop() override {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    using Clock = std::chrono::steady_clock;
    const WaveFormat& f = stream_.format();
    const uint64_t frameBytes = f.blockAlign;
    const auto start = Clock::now();
    uint64_t played = 0;
    while (running_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
      const uint64_t due = static_cast<uint64_t>(elapsed) * f.samplesPerSec / 1000000;
      if (due > played) stream_.Pull(nullptr, static_cast<size_t>((due - played) * frameBytes));
      played = due;
    }
  }

  WaveStream& stream_;
  std::atomic<bool> running_{true};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WaveSink> CreateSilentWaveSink(WaveStream& stream) {
  static std::atomic<bool> told{false};
  if (!told.exchange(true))
    std::fprintf(stderr, "velbrin: no audio device could be opened; the sound plays into silence\n");
  return CreateRealTimeWaveSink(stream);
}

std::unique_ptr<WaveSink> CreateRealTimeWaveSink(WaveStream& stream) { return std::make_unique<SilentSink>(stream); }

}  // namespace plat::detail
