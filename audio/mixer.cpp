// The mixer: its channels, output rate, tick callback, and Render, which runs the tick
// callback where ticks fall and mixes between them.
#include "audio/mixer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "audio/mixer_loops.h"

Mixer::Mixer()
    : channels{},
      channelCount(0),
      outputRate(0),
      stereo(0),
      tickCallback(nullptr),
      tickContext(nullptr),
      framesUntilTick(0),
      framesSinceTick(0),
      accumulator(new int32_t[kMixerAccumulatorLength]()),
      accumulatorLength(kMixerAccumulatorLength),
      loops(&MixerBestLoops()) {}

Mixer::~Mixer() { delete[] accumulator; }

void Mixer::InitChannels(int count) {
  channelCount = static_cast<int16_t>(std::clamp(count, 0, kMixerChannelCount));
  for (MixerChannel& c : channels) {
    c = MixerChannel{};
    if (outputRate != 0) c.outputRate = outputRate;
    c.noteTable = kMixerNoteTable;
  }
}

void Mixer::SetRate(uint16_t rate) {
  outputRate = rate;
  for (MixerChannel& c : channels) {
    c.outputRate = rate;
    c.noteTable = kMixerNoteTable;
  }
}

void Mixer::SetTickCallback(MixerTickCallback callback, void* context) {
  tickCallback = callback;
  tickContext = context;
  framesUntilTick = 0;
  framesSinceTick = 0;
}

void Mixer::StopAll() {
  for (MixerChannel& c : channels) c.Stop();
}

void Mixer::Render(int16_t* output, int32_t frames) {
  const int32_t stride = stereo ? 2 : 1;
  auto mix = [&](int32_t n) {
    if (stereo)
      RenderStereo(output, n);
    else
      RenderMono(output, n);
    output += static_cast<ptrdiff_t>(n) * stride;
  };
  while (frames > 0) {
    // The callback may remove itself (a module unbound inside its tick): the rest is then
    // mixed without it.
    if (tickCallback == nullptr) {
      mix(frames);
      return;
    }
    if (framesUntilTick <= 0) {
      const int32_t next = tickCallback(this, tickContext, framesSinceTick);
      // An answer below one frame would never let the mix move on.
      framesUntilTick = std::max<int32_t>(next, 1);
      framesSinceTick = 0;
      if (tickCallback == nullptr) continue;
    }
    const int32_t n = std::min(frames, framesUntilTick);
    mix(n);
    frames -= n;
    framesUntilTick -= n;
    framesSinceTick += n;
  }
}
