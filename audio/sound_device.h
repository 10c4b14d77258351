// The sound device: the exchangeable engine behind the audio front, and the mixer device that
// owns the software mixer and the four effect slots.
#pragma once

#include <cstdint>

#include "audio/mixer.h"
#include "core/kl_types.h"
#include "platform/plat_lock.h"

struct Sample;

// Virtual operations in slot order.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  virtual KLStatus Init() = 0;
  virtual KLStatus Shutdown() = 0;
  virtual KLStatus Enable(bool on) = 0;
  // Starts sample on an effect channel at period; outChannel gets 0 … 3 or -1 (dropped).
  virtual KLStatus PlaySample(Sample* sample, uint16_t period, int16_t priority, int16_t* outChannel) = 0;
  virtual KLStatus StopAll() = 0;
  virtual KLStatus SetVolume(uint16_t volume) = 0;
  virtual int32_t GetVolume() = 0;
  virtual KLStatus Service() = 0;
  virtual int GetKind() = 0;
  virtual bool CanControlChannels(int value) = 0;
  virtual bool CanPlaySamples() = 0;
  virtual bool Reserved() = 0;  // nothing calls it
};

inline constexpr int kEffectSlotCount = 4;

struct EffectSlot {
  uint8_t starting;  // set only while a sample is being bound to the channel
  Sample* sample;    // the sample last started there
  uint16_t period;
  uint16_t priority;  // lowered by one once started
};

// What the wave output's callback needs: the mixer and the lock it renders under.
struct MixerCallbackContext {
  Mixer* mixer;
  plat::CriticalSection* lock;
};

class MixerDevice : public SoundDevice {
 public:
  bool CanControlChannels(int value) override;
  bool CanPlaySamples() override;
  bool Reserved() override;

  // For the music player and the front. Mixer channels below the effect-channel count carry
  // effects, the ones above carry music.
  Mixer& GetMixer() { return mixer_; }
  uint16_t EffectChannelCount() const { return effectChannelCount_; }
  void SetEffectChannelCount(uint16_t count) { effectChannelCount_ = count; }
  const EffectSlot& Slot(int i) const { return slots_[i]; }
  // The device lock guards every mixer channel and the mixer's tick callback; the output
  // thread holds it while rendering. It lives as long as the device, so code that changes
  // the mixer may take it whether output is on or off. Take it before the player lock.
  plat::CriticalSection* DeviceLock() { return deviceLock_; }

 protected:
  MixerDevice();
  // Binds sample to effect channel index and starts it at period, holding the device lock.
  void StartMixerSound(Sample* sample, uint16_t period, int index);
  // The effect-channel search and start shared by the devices built on the mixer.
  KLStatus PlayOnEffectChannel(Sample* sample, uint16_t period, int16_t priority, int16_t* outChannel);
  KLStatus RescaleEffectVolume(uint16_t volume);

  uint16_t effectVolume_ = 256;
  uint16_t effectChannelCount_ = 1;
  EffectSlot slots_[kEffectSlotCount] = {};
  MixerCallbackContext callbackContext_ = {};
  plat::CriticalSection lockStorage_;
  plat::CriticalSection* deviceLock_ = nullptr;
  Mixer mixer_;
};
