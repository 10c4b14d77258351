// The browser's wave output: the open stream's frames fed to Web Audio from the program's
// waits, as much as the page's output wants to stay a little ahead of what it plays.
#pragma once

#include <memory>

#include "platform/internal/wave_stream.h"

namespace plat::detail {

std::unique_ptr<WaveSink> CreateWebWaveSink(WaveStream& stream);
// Pulls what the page's output wants from the open stream, if any, while the sound runs.
void FeedSound();
// A stream is open and the page is shown: the waits must come often enough to feed it.
bool SoundPlaying();
// The page was hidden (false) or shown again (true).
void SetSoundRunning(bool running);

}  // namespace plat::detail
