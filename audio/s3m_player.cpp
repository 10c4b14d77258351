// The S3M player: binding to a module and a mixer, the tick loop, the order list, row
// unpacking and the note handler. The effects are in s3m_effects.cpp.
#include <algorithm>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "audio/sound.h"
#include "audio/sound_device.h"

namespace {

constexpr int32_t kNoModuleFrames = 8000;
constexpr int32_t kMinimumTempo = 32;

}  // namespace

S3MPlayer::Locks::Locks(S3MPlayer& player) : player_(player) {
  if (player_.deviceLock_ != nullptr) player_.deviceLock_->Enter();
  player_.lock_.Enter();
}

S3MPlayer::Locks::~Locks() {
  player_.lock_.Leave();
  if (player_.deviceLock_ != nullptr) player_.deviceLock_->Leave();
}

S3MPlayer::S3MPlayer() : vibratoTable(kS3MVibratoTable), noteTable(kMixerNoteTable) {}

S3MPlayer::~S3MPlayer() = default;

MixerChannel* S3MPlayer::ChannelOf(int c) const {
  if (mixer == nullptr || c < 0) return nullptr;
  const int index = firstMusicChannel + c;
  if (index < 0 || index >= mixer->channelCount || index >= kMixerChannelCount) return nullptr;
  return &mixer->channels[index];
}

void S3MPlayer::UpdateFramesPerTick() {
  const int32_t rate = (mixer != nullptr && mixer->outputRate != 0) ? mixer->outputRate : kMixerDefaultRate;
  framesPerTick = std::max<int32_t>(1, rate / ((tempo * 2) / 5));
}

void S3MPlayer::StopMusicChannels() {
  for (int c = 0; c < musicChannelCount; ++c) {
    if (MixerChannel* channel = ChannelOf(c)) channel->Stop();
  }
}

void S3MPlayer::Reset() {
  Locks hold(*this);
  const bool playable = module != nullptr && module->IsLoaded();
  if (mixer != nullptr) {
    mixer->StopAll();
    if (playable) {
      tempo = std::max<int32_t>(module->initialTempo, kMinimumTempo);
      UpdateFramesPerTick();
      speed = module->initialSpeed;
    }
  }
  // Every channel starts clean, so no slide, vibrato or pan of an earlier song carries over.
  channelStates.fill(S3MChannelState{});
  jumpPending = 0;
  jumpOrder = 0;
  jumpRow = 0;
  if (playable) {
    for (int c = 0; c < module->ChannelCount(); ++c) channelStates[c].pan = module->channels[c].pan;
    globalVolume = module->globalVolume;
  }
  needsNewOrder = 1;
  pattern = 0;
  orderIndex = 0;
  row = 0;
  tick = 0;
  framesIntoTick = 0;
  vibratoTable = kS3MVibratoTable;
  noteTable = kMixerNoteTable;
  rowBuffer.fill(S3MRowEntry{});
  patternRead = nullptr;
  patternEnd = nullptr;
  // Inside Tick the mixer takes its counters from Tick's answer; from outside, the next
  // render calls Tick at once.
  if (mixer != nullptr && !inTick) {
    mixer->framesUntilTick = 0;
    mixer->framesSinceTick = 0;
  }
}

void S3MPlayer::StartAtOrder(int32_t order) {
  Locks hold(*this);
  Reset();
  orderIndex = std::max<int32_t>(order, 0);
}

void S3MPlayer::SetFirstMusicChannel(int16_t channel) {
  Locks hold(*this);
  firstMusicChannel = channel;
}

void S3MPlayer::SetModule(Module* newModule) {
  S3MModule* s3m = dynamic_cast<S3MModule*>(newModule);
  {
    Locks hold(*this);
    module = nullptr;
    if (mixer != nullptr) mixer->StopAll();
    musicChannelCount = static_cast<int16_t>(s3m != nullptr ? s3m->ChannelCount() : 0);
    if (mixer != nullptr) mixer->InitChannels(std::min(firstMusicChannel + musicChannelCount, kMixerChannelCount));
    module = s3m;
  }
  Reset();
}

KLStatus S3MPlayer::AttachDevice(SoundDevice* device, int value) {
  if (device == nullptr) return kKLFailed;
  MixerDevice* mixerDevice = dynamic_cast<MixerDevice*>(device);
  if (!device->CanControlChannels(value) || mixerDevice == nullptr) return kKLRefused;
  {
    plat::CriticalSection* lock = mixerDevice->DeviceLock();
    if (lock != nullptr) lock->Enter();
    mixerDevice->SetEffectChannelCount(static_cast<uint16_t>(std::max<int16_t>(firstMusicChannel, 0)));
    if (lock != nullptr) lock->Leave();
  }
  attachingLock_ = mixerDevice->DeviceLock();
  return AttachMixer(&mixerDevice->GetMixer());
}

KLStatus S3MPlayer::AttachMixer(Mixer* newMixer) {
  // A mixer of a sound device is guarded by the device's lock; a bare mixer has none.
  plat::CriticalSection* newLock = attachingLock_;
  attachingLock_ = nullptr;
  if (newLock != nullptr) newLock->Enter();
  lock_.Enter();
  deviceLock_ = newLock;
  mixer = newMixer;
  if (mixer != nullptr) {
    const int channels = module != nullptr ? module->ChannelCount() : 0;
    mixer->InitChannels(std::min(firstMusicChannel + channels, kMixerChannelCount));
    mixer->SetTickCallback(&S3MPlayer::TickEntry, this);
  }
  lock_.Leave();
  if (newLock != nullptr) newLock->Leave();
  Reset();
  return kKLOk;
}

void S3MPlayer::SetVolume(int32_t volume) {
  Locks hold(*this);
  musicVolume = volume;
  if (module == nullptr) return;
  for (int c = 0; c < musicChannelCount; ++c) ApplyVolume(c, module->globalVolume);
}

void S3MPlayer::ApplyVolume(int c, int32_t global) {
  MixerChannel* channel = ChannelOf(c);
  if (channel == nullptr) return;
  const int32_t volume = ((global * channelStates[c].volume) / 64 * musicVolume) / 256;
  channel->SetChannelVolume(static_cast<int16_t>(std::clamp<int32_t>(volume, INT16_MIN, INT16_MAX)));
}

int32_t S3MPlayer::TickEntry(Mixer* /*mixer*/, void* context, int32_t framesElapsed) {
  return static_cast<S3MPlayer*>(context)->Tick(framesElapsed);
}

int32_t S3MPlayer::Tick(int32_t framesElapsed) {
  plat::Lock hold(lock_);
  if (module == nullptr || !module->IsLoaded()) return kNoModuleFrames;
  inTick = 1;
  markersThisTick_ = 0;
  if (!needsNewOrder) framesIntoTick += framesElapsed;
  do {
    if (framesIntoTick >= framesPerTick) {
      framesIntoTick = 0;
      ++tick;
    }
    if (tick >= speed) {
      tick = 0;
      if (jumpPending) {
        needsNewOrder = 1;
        // The new pattern is read from its first row whatever row was asked for; a row past
        // the pattern must not count as running off its end as well.
        row = jumpRow < kS3MRows ? jumpRow : 0;
        orderIndex = jumpOrder;
        jumpPending = 0;
      } else {
        ++row;
      }
    }
    if (row >= kS3MRows) {
      row = 0;
      needsNewOrder = 1;
      ++orderIndex;
    }
    if (orderIndex < 0 || orderIndex >= module->orderCount) orderIndex = 0;
    if (framesIntoTick != 0) break;
    if (tick == 0) {
      ProcessRow();
    } else {
      // A channel without a command has nothing to do on the later ticks of its row.
      for (int c = 0; c < musicChannelCount; ++c) {
        if (rowBuffer[c].command != 0) TickEffect(c, rowBuffer[c]);
      }
    }
    // A whole pass over the order list found nothing but markers: nothing plays.
    if (markersThisTick_ > module->orderCount) {
      StopMusicChannels();
      break;
    }
  } while (needsNewOrder);
  inTick = 0;
  return framesPerTick - framesIntoTick;
}

bool S3MPlayer::EnterOrder() {
  if (module->orders[orderIndex] == kS3MOrderEnd) {
    orderIndex = 0;
    // A list that begins with its end mark has nothing to go back to.
    if (module->orders[0] == kS3MOrderEnd) {
      ++markersThisTick_;
      ++orderIndex;
      return false;
    }
  }
  if (module->orders[orderIndex] == kS3MOrderMarker) {
    ++markersThisTick_;
    ++orderIndex;
    return false;
  }
  pattern = module->orders[orderIndex];
  row = 0;
  tick = 0;
  framesIntoTick = 0;
  const std::span<const uint8_t> data = module->PatternData(pattern);
  patternRead = data.data();
  patternEnd = data.data() + data.size();
  needsNewOrder = 0;
  return true;
}

void S3MPlayer::ProcessRow() {
  if (needsNewOrder && !EnterOrder()) return;
  UnpackRow();
  for (int c = 0; c < musicChannelCount; ++c) {
    HandleNote(c, rowBuffer[c]);
    RowEffect(c, rowBuffer[c]);
  }
}

// Packed rows: a byte of 0 ends the row; otherwise its low five bits name the channel and
// bit 5 brings note and instrument, bit 6 the volume, bit 7 command and parameter.
void S3MPlayer::UnpackRow() {
  rowBuffer.fill(S3MRowEntry{});
  while (patternRead != nullptr && patternRead < patternEnd) {
    const uint8_t what = *patternRead++;
    if (what == 0) break;
    const ptrdiff_t need = ((what & 32) ? 2 : 0) + ((what & 64) ? 1 : 0) + ((what & 128) ? 2 : 0);
    if (patternEnd - patternRead < need) {
      patternRead = patternEnd;  // an event cut off by the end of the file
      break;
    }
    S3MRowEntry& entry = rowBuffer[what & 31];
    if (what & 32) {
      entry.note = patternRead[0];
      entry.instrument = patternRead[1];
      patternRead += 2;
    }
    if (what & 64) entry.volume = static_cast<uint8_t>(*patternRead++ + 1);
    if (what & 128) {
      entry.command = patternRead[0];
      entry.parameter = patternRead[1];
      patternRead += 2;
    }
  }
}

void S3MPlayer::HandleNote(int c, const S3MRowEntry& entry) {
  S3MChannelState& state = channelStates[c];
  MixerChannel* channel = ChannelOf(c);
  if (entry.instrument != 0) {
    if (const SampleInfo* info = module->Instrument(entry.instrument)) {
      state.instrument = entry.instrument;
      state.volume = info->defaultVolume;
      ApplyVolume(c, globalVolume);
    }
  }
  // Notes name a semitone 0 … 11 in the low nibble; any other value is no note.
  const bool playable = entry.note >= 1 && entry.note < kS3MNoteOff && (entry.note & 15) < 12;
  if (playable && entry.command != kS3MTonePorta) {
    const int octave = (entry.note >> 4) + 1;
    const int note = entry.note & 15;
    if (channel != nullptr) {
      if (const SampleInfo* info = module->Instrument(state.instrument))
        channel->SetSample(info->data, info->end, info->loopStart, info->rateFactor, info->format);
      // The module counts pans from the left, the mixer from the right.
      channel->SetPan(15 - state.pan);
      channel->TriggerNote(octave, note);
      state.period = static_cast<int16_t>(channel->period);
    } else {
      state.period = static_cast<int16_t>((noteTable[note] * 16) >> octave);
    }
    state.note = static_cast<uint8_t>(note);
    state.octave = static_cast<uint8_t>(octave);
  }
  if (entry.note == kS3MNoteOff && channel != nullptr) channel->Stop();
  if (entry.volume != 0) {
    state.volume = static_cast<int16_t>((entry.volume - 1) & 127);
    ApplyVolume(c, globalVolume);
  }
  if (channel != nullptr) channel->SetPeriod(state.period * 2);
}
