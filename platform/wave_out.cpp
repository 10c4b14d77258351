// The wave-output calls: open devices by handle, header preparation, and the choice of what
// plays a device (the headless clock, SDL's audio device, or a silent real-time clock).
#include <map>
#include <memory>
#include <mutex>

#include "platform/internal/backend.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/wave_stream.h"
#include "platform/plat_wave.h"

namespace plat {
namespace {

struct Devices {
  std::mutex mutex;
  std::map<WaveOut, std::unique_ptr<detail::WaveStream>> open;
  WaveOut nextHandle = 1;
};

Devices& devices() {
  static Devices d;
  return d;
}

// Streams are looked up from the output thread too (a done callback writes the next buffer).
detail::WaveStream* FindStream(WaveOut handle) {
  Devices& d = devices();
  std::lock_guard<std::mutex> lock(d.mutex);
  auto it = d.open.find(handle);
  return it == d.open.end() ? nullptr : it->second.get();
}

bool Acceptable(const WaveFormat& f) {
  return f.formatTag == WAVE_FORMAT_PCM && f.bitsPerSample == 16 && (f.channels == 1 || f.channels == 2) &&
         f.blockAlign == f.channels * 2 && f.samplesPerSec >= 4000 && f.samplesPerSec <= 96000;
}

}  // namespace

uint32_t WaveOutGetNumDevs() {
  const detail::WaveTestDevices& test = detail::TestDevices();
  if (test.count >= 0) return static_cast<uint32_t>(test.count);
  // The SDL backend's one device is the system's default output (or, failing every real
  // device, a silent one); the headless backend's is its clock.
  return 1;
}

uint32_t WaveOutOpen(WaveOut* handle, uint32_t device, const WaveFormat& format, WaveOutProc callback,
                     uintptr_t instance) {
  if (handle == nullptr) return MMSYSERR_INVALPARAM;
  *handle = 0;
  if (device >= WaveOutGetNumDevs()) return MMSYSERR_BADDEVICEID;
  if (static_cast<int>(device) < detail::TestDevices().refusing) return WAVERR_BADFORMAT;
  if (!Acceptable(format)) return WAVERR_BADFORMAT;

  Devices& d = devices();
  WaveOut h;
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    h = d.nextHandle++;
    if (d.nextHandle == 0) d.nextHandle = 1;
  }
  auto stream = std::make_unique<detail::WaveStream>(h, format, callback, instance);
  detail::Backend* backend = detail::CurrentBackend();
  std::unique_ptr<detail::WaveSink> sink = backend ? backend->CreateWaveSink(*stream) : nullptr;
  if (!sink) return MMSYSERR_ERROR;
  detail::WaveStream* raw = stream.get();
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    d.open[h] = std::move(stream);
  }
  *handle = h;
  raw->Notify(MM_WOM_OPEN, 0);
  // The sink starts pulling once it is installed; nothing is queued before the caller writes.
  raw->SetSink(std::move(sink));
  return MMSYSERR_NOERROR;
}

uint32_t WaveOutPrepareHeader(WaveOut handle, WaveHeader* header) {
  if (FindStream(handle) == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || header->data == nullptr || header->bufferLength == 0) return MMSYSERR_INVALPARAM;
  if (header->flags.load() & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags.fetch_or(WHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

uint32_t WaveOutUnprepareHeader(WaveOut handle, WaveHeader* header) {
  if (FindStream(handle) == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr) return MMSYSERR_INVALPARAM;
  if (header->flags.load() & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags.fetch_and(~WHDR_PREPARED);
  return MMSYSERR_NOERROR;
}

uint32_t WaveOutWrite(WaveOut handle, WaveHeader* header) {
  detail::WaveStream* stream = FindStream(handle);
  if (stream == nullptr) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || header->data == nullptr) return MMSYSERR_INVALPARAM;
  return stream->Write(header);
}

uint32_t WaveOutReset(WaveOut handle) {
  detail::WaveStream* stream = FindStream(handle);
  if (stream == nullptr) return MMSYSERR_INVALHANDLE;
  stream->Reset();
  return MMSYSERR_NOERROR;
}

uint32_t WaveOutClose(WaveOut handle) {
  detail::WaveStream* stream = FindStream(handle);
  if (stream == nullptr) return MMSYSERR_INVALHANDLE;
  if (stream->HasQueued()) return WAVERR_STILLPLAYING;
  // Stopping the sink waits for a callback in progress on the output thread.
  stream->StopSink();
  stream->Notify(MM_WOM_CLOSE, 0);
  std::unique_ptr<detail::WaveStream> gone;
  {
    Devices& d = devices();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.open.find(handle);
    gone = std::move(it->second);
    d.open.erase(it);
  }
  return MMSYSERR_NOERROR;
}

void SetWaveTestDevices(int count, int refusing) {
  detail::TestDevices().count = count;
  detail::TestDevices().refusing = refusing;
}

}  // namespace plat
