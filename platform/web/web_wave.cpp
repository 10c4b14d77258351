// The browser's wave output. Web Audio plays on its own thread, but the program has one: the
// waits pull the stream's bytes (its done messages, and so the mixer's refills, run there) and
// hand them to the page, whose audio worklet plays them. Nothing is pulled while the page is
// hidden, nor before the player's first key or tap lets the page's audio start.
#include "platform/web/web_wave.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/web/web_page.h"

namespace plat::detail {
namespace {

class WebSink;
WebSink* gSink = nullptr;
bool gRunning = true;

class WebSink final : public WaveSink {
 public:
  explicit WebSink(WaveStream& stream) : stream_(stream) {
    velbrin_web_audio_open(stream.format().samplesPerSec, stream.format().channels);
    gSink = this;
  }
  ~WebSink() override { Stop(); }

  void Stop() override {
    if (gSink != this) return;
    gSink = nullptr;
    velbrin_web_audio_close();
  }

  void Feed() {
    const int frames = velbrin_web_audio_wanted();
    if (frames <= 0) return;
    const size_t bytes = static_cast<size_t>(frames) * stream_.format().blockAlign;
    buffer_.resize(bytes / 2);
    const size_t got = stream_.Pull(reinterpret_cast<uint8_t*>(buffer_.data()), bytes);
    if (got >= 2) velbrin_web_audio_play(buffer_.data(), static_cast<int>(got / 2));
  }

 private:
  WaveStream& stream_;
  std::vector<int16_t> buffer_;
};

}  // namespace

std::unique_ptr<WaveSink> CreateWebWaveSink(WaveStream& stream) { return std::make_unique<WebSink>(stream); }

void FeedSound() {
  if (gSink && gRunning) gSink->Feed();
}

bool SoundPlaying() { return gSink && gRunning; }

void SetSoundRunning(bool running) { gRunning = running; }

}  // namespace plat::detail
