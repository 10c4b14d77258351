// The headless wave output: an open device plays its buffers as the virtual clock advances,
// in the clock's thread, and can write what it plays into a WAV file.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/wav_file.h"
#include "platform/internal/wave_stream.h"
#include "platform/plat_clock.h"
#include "platform/plat_init.h"
#include "platform/plat_wave.h"
#include "platform/plat_window.h"

namespace plat {
namespace {

constexpr uint64_t kLongestStepMs = 10000;

struct Output {
  std::string path;
  detail::WavFile file;
};

Output& output() {
  static Output o;
  return o;
}

std::string OutputPath() { return !output().path.empty() ? output().path : CurrentOptions().audioOut; }

class HeadlessSink : public detail::WaveSink {
 public:
  explicit HeadlessSink(detail::WaveStream& stream) : stream_(stream), startMs_(GetTickCount()) {
    const WaveFormat& f = stream.format();
    frameBytes_ = f.blockAlign;
    rate_ = f.samplesPerSec;
    const std::string path = OutputPath();
    detail::WavFile& file = output().file;
    if (path.empty()) {
      file.Close();
    } else if (!file.Matches(path, f.channels, f.samplesPerSec)) {
      // A new path or a new format starts a new file; reopening the same device appends.
      file.Open(path, f.channels, f.samplesPerSec);
    } else {
      file.Resume();
    }
    listener_ = AddClockListener([this](uint32_t now) { Play(now); });
  }

  ~HeadlessSink() override { Stop(); }

  void Stop() override {
    if (listener_ == 0) return;
    RemoveClockListener(listener_);
    listener_ = 0;
    output().file.Close();  // complete and in place while the device is closed
  }

 private:
  // Plays every frame due by now; time without a queued buffer plays as silence. A clock step
  // longer than kLongestStepMs (a `lag` that carries the clock days ahead) plays as a device
  // left without buffers: the first kLongestStepMs as usual, the rest as silence, so that the
  // mixer is not run for days that nobody hears.
  void Play(uint32_t now) {
    const uint64_t elapsed = static_cast<uint32_t>(now - startMs_);
    const uint64_t due = elapsed * rate_ / 1000;
    if (due <= played_) return;
    const uint64_t frames = due - played_;
    played_ = due;
    const uint64_t heard = std::min<uint64_t>(frames, kLongestStepMs * rate_ / 1000);
    const size_t bytes = static_cast<size_t>(heard) * frameBytes_;
    scratch_.assign(bytes, 0);
    const size_t got = stream_.Pull(scratch_.data(), bytes);
    detail::WavFile& file = output().file;
    file.Append(scratch_.data(), got);
    file.AppendSilence(bytes - got);
    if (file.IsOpen()) file.AppendSilence(static_cast<size_t>((frames - heard) * frameBytes_));
  }

  detail::WaveStream& stream_;
  const uint32_t startMs_;
  uint32_t frameBytes_ = 2;
  uint64_t rate_ = 22050;
  uint64_t played_ = 0;
  int listener_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace

void SetWaveOutputFile(std::string path) { output().path = std::move(path); }

namespace detail {

std::unique_ptr<WaveSink> CreateHeadlessWaveSink(WaveStream& stream) { return std::make_unique<HeadlessSink>(stream); }

void CloseHeadlessWaveFile() { output().file.Close(); }

}  // namespace detail
}  // namespace plat
