// One open wave-output device as the backends see it: the queue of written buffers, played
// by pulling bytes from it, and the client's callback for the buffers that finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/plat_wave.h"

namespace plat::detail {

class WaveStream;

// What plays a stream: the SDL audio device, the headless clock, or a silent real-time clock.
class WaveSink {
 public:
  virtual ~WaveSink() = default;
  // Stops playing; once this returns the sink never pulls again.
  virtual void Stop() = 0;
};

class WaveStream {
 public:
  WaveStream(WaveOut handle, const WaveFormat& format, WaveOutProc callback, uintptr_t instance);

  const WaveFormat& format() const { return format_; }
  WaveOut handle() const { return handle_; }

  // Queues a prepared buffer.
  uint32_t Write(WaveHeader* header);
  // Returns every queued buffer as done, calling back for each.
  void Reset();
  bool HasQueued();

  // The sink plays bytes: copies up to size bytes of the queued buffers into out (out may be
  // null to play them into nothing), marks each finished buffer done and calls back for it
  // with no lock held. Returns the bytes copied; the rest of out is left as it was.
  size_t Pull(uint8_t* out, size_t size);

  void Notify(uint32_t message, uintptr_t param);

  void SetSink(std::unique_ptr<WaveSink> sink) { sink_ = std::move(sink); }
  void StopSink() {
    if (sink_) sink_->Stop();
    sink_.reset();
  }

 private:
  const WaveOut handle_;
  const WaveFormat format_;
  const WaveOutProc callback_;
  const uintptr_t instance_;
  std::mutex mutex_;
  // A few buffers at most; kept in a vector with room reserved, so that queueing on the
  // output thread allocates nothing.
  std::vector<WaveHeader*> queue_;
  size_t headOffset_ = 0;  // bytes of the first queued buffer already played
  std::unique_ptr<WaveSink> sink_;
};

// The backends' sinks. A null result means the sink could not start.
std::unique_ptr<WaveSink> CreateHeadlessWaveSink(WaveStream& stream);
// Moves the headless sinks' WAV file into place (when the headless backend goes).
void CloseHeadlessWaveFile();
std::unique_ptr<WaveSink> CreateSdlWaveSink(WaveStream& stream);
std::unique_ptr<WaveSink> CreateSilentWaveSink(WaveStream& stream);
// The same without a word: a headless run's output when VELBRIN_AUDIO_THREAD=1 asks for the
// sound to be pulled on a thread of its own, as a desktop's device does (the race checks).
std::unique_ptr<WaveSink> CreateRealTimeWaveSink(WaveStream& stream);

// The headless backend's device list for tests (SetWaveTestDevices).
struct WaveTestDevices {
  int count = -1;
  int refusing = 0;
};
WaveTestDevices& TestDevices();

}  // namespace plat::detail
