// The SDL wave output: an open device's buffers are fed to SDL's audio callback, whose thread
// is the output thread: done messages (and so the mixer's refills) run there.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/internal/wave_stream.h"
#include "platform/plat_wave.h"

namespace plat::detail {
namespace {

void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

// The sound library SDL uses on Linux prints its own errors to stderr (eight lines on a
// machine without a sound card) before we can say ours in one. Its error handler can be
// replaced; the library is looked up at run time, as SDL itself loads it.
void SilenceSoundLibrary() {
  static bool done = false;
  if (done) return;
  done = true;
  void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;  // SDL will not use it either; kept open: its handler stays ours
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(::dlsym(library, "snd_lib_error_set_handler"));
  if (set) set(IgnoreSoundLibraryError);
}

class SdlSink : public WaveSink {
 public:
  explicit SdlSink(WaveStream& stream) : stream_(stream) {}
  ~SdlSink() override { Stop(); }

  // Opens the system's default output, else the first named device that accepts the format.
  bool Start() {
    SilenceSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(stream_.format().samplesPerSec);
    want.format = AUDIO_S16LSB;
    want.channels = static_cast<Uint8>(stream_.format().channels);
    want.samples = 512;
    want.callback = &SdlSink::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    for (int i = 0; device_ == 0 && i < SDL_GetNumAudioDevices(0); ++i)
      device_ = SDL_OpenAudioDevice(SDL_GetAudioDeviceName(i, 0), 0, &want, &have, 0);
    if (device_ == 0) {
      Stop();
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Stop() override {
    // Closing waits for the audio callback to return; no pull happens afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }

 private:
  static void SDLCALL Callback(void* userdata, Uint8* out, int length) {
    auto* self = static_cast<SdlSink*>(userdata);
    const size_t size = static_cast<size_t>(length);
    const size_t got = self->stream_.Pull(out, size);
    if (got < size) std::memset(out + got, 0, size - got);  // nothing queued: silence
  }

  WaveStream& stream_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace

std::unique_ptr<WaveSink> CreateSdlWaveSink(WaveStream& stream) {
  auto sink = std::make_unique<SdlSink>(stream);
  if (!sink->Start()) return nullptr;
  return sink;
}

}  // namespace plat::detail
