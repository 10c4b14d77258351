// The S3M player's effects: what each command does on a row's first tick and on its later
// ticks (speed, jumps, volume slides, portamento, vibrato, offset, pan, note cut, tempo).
#include <algorithm>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"

namespace {

constexpr int32_t kLowestPeriod = 56;
constexpr int32_t kHighestPeriod = 27392;
// Portamento parameters from 224 (E0 … FF) are the fine and extra-fine slides of the format,
// which this player does not perform; every parameter below them slides on each later tick.
constexpr int32_t kFirstFineSlide = 224;
constexpr uint8_t kSetPan = 8;
constexpr uint8_t kNoteCut = 12;

}  // namespace

void S3MPlayer::RowEffect(int c, const S3MRowEntry& entry) {
  S3MChannelState& state = channelStates[c];
  const uint8_t p = entry.parameter;
  switch (entry.command) {
    case kS3MSetSpeed:
      speed = p;  // 0 moves on a row every tick, as 1 does
      break;
    case kS3MJumpToOrder:
      jumpPending = 1;
      jumpOrder = p;
      jumpRow = 0;
      break;
    case kS3MPatternBreak:
      jumpPending = 1;
      jumpOrder = static_cast<uint8_t>((orderIndex & 255) + 1);
      jumpRow = p;
      break;
    case kS3MVolumeSlide: VolumeSlide(c, p, true); break;
    case kS3MPortaDown:
    case kS3MPortaUp:
      if (p > 0) state.slideSpeed = static_cast<int16_t>(periodStep * p);
      break;
    case kS3MTonePorta:
      // Note off and no note (254, 255) keep the target of the last note.
      if (entry.note != 0 && entry.note < kS3MNoteOff && (entry.note & 15) < 12)
        state.portamentoTarget = (noteTable[entry.note & 15] * 16) >> ((entry.note >> 4) + 1);
      if (p > 0) state.slideSpeed = static_cast<int16_t>(periodStep * p);
      break;
    case kS3MVibrato:
      if (p > 0) {
        state.vibratoSpeed = static_cast<uint8_t>(p >> 4);
        state.vibratoDepth = static_cast<uint8_t>((p & 15) * periodStep);
      }
      break;
    case kS3MVibratoVolume:
      VolumeSlide(c, p, true);  // the vibrato keeps its speed and depth
      break;
    case kS3MSampleOffset:
      if (MixerChannel* channel = ChannelOf(c)) {
        const uint32_t bytesPerSample = channel->format == kMixerSigned16 ? 2 : 1;
        channel->SetOffset(static_cast<uint32_t>(p) * 256u * bytesPerSample);
      }
      break;
    case kS3MSpecial:
      if ((p >> 4) == kSetPan) state.pan = p & 15;  // heard from the next note on
      break;
    case kS3MSetTempo:
      tempo = std::max<int32_t>(p, 32);
      UpdateFramesPerTick();
      break;
    case kS3MGlobalVolume: globalVolume = p; break;
    default: break;
  }
}

void S3MPlayer::TickEffect(int c, const S3MRowEntry& entry) {
  S3MChannelState& state = channelStates[c];
  MixerChannel* channel = ChannelOf(c);
  const uint8_t p = entry.parameter;
  switch (entry.command) {
    case kS3MVolumeSlide: VolumeSlide(c, p, false); break;
    case kS3MPortaDown:
      if (state.slideSpeed < periodStep * kFirstFineSlide) {
        state.period = static_cast<int16_t>(std::min<int32_t>(state.period + state.slideSpeed, kHighestPeriod));
        if (channel != nullptr) channel->SetPeriod(state.period * 2);
      }
      break;
    case kS3MPortaUp:
      if (state.slideSpeed < periodStep * kFirstFineSlide) {
        state.period = static_cast<int16_t>(std::max<int32_t>(state.period - state.slideSpeed, kLowestPeriod));
        if (channel != nullptr) channel->SetPeriod(state.period * 2);
      }
      break;
    case kS3MTonePorta: {
      const int32_t target = state.portamentoTarget;
      if (target == 0) break;  // no note has given a target yet
      int32_t period = state.period;
      period =
          period < target ? std::min(period + state.slideSpeed, target) : std::max(period - state.slideSpeed, target);
      state.period = static_cast<int16_t>(period);
      if (channel != nullptr) channel->SetPeriod(state.period * 2);
      break;
    }
    case kS3MVibrato: VibratoStep(c); break;
    case kS3MVibratoVolume:
      VolumeSlide(c, p, false);
      VibratoStep(c);
      break;
    case kS3MSpecial:
      if ((p >> 4) == kNoteCut && tick == (p & 15) && channel != nullptr) channel->SetChannelVolume(0);
      break;
    default: break;
  }
}

// x = 0 slides down by y and x alone slides up by x on every later tick (and on the first
// tick too when fast slides are on); Fy and xF are fine slides, once on the first tick.
void S3MPlayer::VolumeSlide(int c, uint8_t parameter, bool firstTick) {
  S3MChannelState& state = channelStates[c];
  if (parameter == 0)
    parameter = state.lastVolumeSlide;
  else
    state.lastVolumeSlide = parameter;
  const int x = parameter >> 4;
  const int y = parameter & 15;
  const bool everyTick = !firstTick || module->fastVolumeSlides;
  int32_t volume = state.volume;
  if (x == 0) {
    if (everyTick) volume -= y;
  } else if (y == 0) {
    if (everyTick) volume += x;
  } else if (x == 15) {
    if (firstTick) volume -= y;
  } else if (y == 15) {
    if (firstTick) volume += x;
  }
  state.volume = static_cast<int16_t>(std::clamp<int32_t>(volume, 0, 64));
  ApplyVolume(c, module->globalVolume);
}

void S3MPlayer::VibratoStep(int c) {
  S3MChannelState& state = channelStates[c];
  const int position = state.vibratoPosition;
  int32_t delta = (vibratoTable[position & 31] * state.vibratoDepth) / 128;
  if (position < 0) delta = -delta;
  if (MixerChannel* channel = ChannelOf(c)) channel->SetPeriod((state.period + delta) * 2);
  int next = position + state.vibratoSpeed;
  if (next > 31) next -= 64;
  state.vibratoPosition = static_cast<int8_t>(next);
}
