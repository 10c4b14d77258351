// One mixer voice: its sample, volume, pan, pitch and play position.
#include <algorithm>
#include <cstdint>

#include "audio/mixer.h"
#include "audio/mixer_advance.h"

const int16_t kMixerNoteTable[12] = {1712, 1616, 1524, 1440, 1356, 1280, 1208, 1140, 1076, 1016, 960, 907};

namespace {

// 14143864 / x is the source rate scaled for the step formula below.
constexpr int64_t kStepNumerator = 14143864;

}  // namespace

void MixerChannel::SetSample(const uint8_t* sampleStart, const uint8_t* sampleEnd, const uint8_t* sampleLoopStart,
                             uint32_t sampleRateFactor, int8_t sampleFormat) {
  start = sampleStart;
  end = sampleEnd;
  loopStart = sampleLoopStart;
  rateFactor = sampleRateFactor;
  format = sampleFormat;
}

void MixerChannel::SetChannelVolume(int16_t newVolume) { volume = newVolume; }

void MixerChannel::SetPan(int newPan) { pan = static_cast<int16_t>(std::clamp(newPan, 0, 15)); }

void MixerChannel::SetPeriod(int32_t p) {
  const int32_t half = p >> 1;
  // 64-bit so that a large rate factor (a module sample with a tiny C2SPD) cannot overflow;
  // a negative product is no pitch at all and is treated like zero.
  const int64_t x = (static_cast<int64_t>(rateFactor) * half) >> 12;
  if (x <= 0) return;
  period = half;
  const uint32_t rateUnits = outputRate >> 5;
  if (rateUnits == 0) return;  // no output rate yet: keep the old step rather than divide by 0
  const int64_t q = kStepNumerator / x;
  const int64_t newStep = (q << 10) / rateUnits;
  step = static_cast<uint32_t>(std::min<int64_t>(newStep, UINT32_MAX));
}

void MixerChannel::Trigger(int32_t p) {
  if (rateFactor == 0 || start == nullptr || end == nullptr || end - start < MixerBytesPerSample(format)) {
    position = nullptr;
    return;
  }
  SetPeriod(p);
  position = start;
}

void MixerChannel::TriggerNote(int octave, int note) {
  if (note < 0 || note > 11 || noteTable == nullptr) return;
  const int shift = std::clamp(octave, 0, 30);
  const int32_t p = ((static_cast<int32_t>(noteTable[note]) * 16) >> shift) * 2;
  Trigger(p);
}

void MixerChannel::SetOffset(uint32_t bytes) {
  if (start == nullptr || end == nullptr) return;
  const uint64_t length = static_cast<uint64_t>(end - start);
  if (static_cast<uint64_t>(bytes) + static_cast<uint64_t>(MixerBytesPerSample(format)) > length) {
    MixerWrapToLoop(*this);
    return;
  }
  position = start + bytes;
}

void MixerChannel::Stop() { position = nullptr; }
