// The mixer device: the effect slots with their channel search and priorities, the binding of
// a sample to an effect channel, and the effect volume.
#include <algorithm>

#include "audio/sample.h"
#include "audio/sound.h"
#include "audio/sound_device.h"

namespace {

// 8363 x 4096: with the sample's rate gives the rate factor that makes period 1712 play the
// sample at (close to) its own rate.
constexpr uint32_t kEffectRateNumerator = 34254848;
constexpr int16_t kEffectPan = 8;

}  // namespace

MixerDevice::MixerDevice() : deviceLock_(&lockStorage_) {}

bool MixerDevice::CanControlChannels(int /*value*/) { return true; }
bool MixerDevice::CanPlaySamples() { return true; }
bool MixerDevice::Reserved() { return true; }

KLStatus MixerDevice::PlayOnEffectChannel(Sample* sample, uint16_t period, int16_t priority, int16_t* outChannel) {
  int16_t ignored;
  int16_t& out = outChannel != nullptr ? *outChannel : ignored;
  out = -1;
  if (sample == nullptr) return kKLNoSample;
  if (Convert(sample, kSampleKindPcm) < 0) return kKLRefused;

  // The search reads the channels' play positions, which the output thread changes: hold the
  // device lock (re-entrant) for the search and the binding alike.
  plat::Lock lock(*deviceLock_);
  const int count = std::min<int>(effectChannelCount_, kEffectSlotCount);
  int chosen = -1;
  for (int i = 0; i < count && chosen < 0; ++i) {
    if (!slots_[i].starting && mixer_.channels[i].IsIdle()) chosen = i;
  }
  // No idle channel: the first one started with a lower priority (stored lowered by one, so an
  // equal request also wins; a slot started at priority 0 holds 65535 and is never taken).
  for (int i = 0; i < count && chosen < 0; ++i) {
    if (static_cast<int>(slots_[i].priority) < static_cast<int>(priority)) chosen = i;
  }
  if (chosen < 0) return 0;

  EffectSlot& slot = slots_[chosen];
  slot.period = period;
  slot.starting = 1;
  slot.sample = sample;
  slot.priority = static_cast<uint16_t>(priority);
  StartMixerSound(sample, period, chosen);
  out = static_cast<int16_t>(chosen);
  slot.priority = static_cast<uint16_t>(slot.priority - 1);
  slot.starting = 0;
  return 0;
}

void MixerDevice::StartMixerSound(Sample* sample, uint16_t period, int index) {
  if (index < 0 || index >= mixer_.channelCount) return;
  // A sample without a rate gets no rate factor, so the trigger leaves the channel idle.
  const uint32_t factor = sample->rate != 0 ? kEffectRateNumerator / sample->rate : 0;
  plat::Lock lock(*deviceLock_);
  MixerChannel& c = mixer_.channels[index];
  c.SetSample(sample->pcmData, sample->pcmData + sample->pcmLength, nullptr, factor, kMixerUnsigned8);
  c.SetChannelVolume(static_cast<int16_t>(std::min<int32_t>(effectVolume_, INT16_MAX)));
  c.SetPan(kEffectPan);
  c.Trigger(period);
}

KLStatus MixerDevice::RescaleEffectVolume(uint16_t volume) {
  effectVolume_ = volume;
  plat::Lock lock(*deviceLock_);
  const int count = mixer_.channelCount;
  const int effects = effectChannelCount_;
  for (int i = 0; i < effects && i < count; ++i) {
    const int32_t scaled = count <= effects ? (count * static_cast<int32_t>(volume)) / 4
                                            : ((count / 2) * static_cast<int32_t>(volume)) / 4;
    mixer_.channels[i].SetChannelVolume(static_cast<int16_t>(std::min<int32_t>(scaled, INT16_MAX)));
  }
  return 0;
}
