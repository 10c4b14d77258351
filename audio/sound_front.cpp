// The audio front: start-up and shut-down of the audio engine, output on and off, sound
// effects and their steering, the effect volume and the sound mode.
#include <algorithm>
#include <new>

#include "audio/music.h"
#include "audio/sample.h"
#include "audio/sound.h"
#include "audio/sound_device.h"
#include "audio/sound_state.h"
#include "audio/wave_out_device.h"
#include "core/kl_device.h"
#include "core/kl_records.h"

namespace {

// Keeps one sound device behind plain functions: KLStartSound puts it in gKLAudio, and the calls
// that need it look it up there and handle a null one. The volumes and the sound mode live in
// gKLSettings instead, so they outlast the device, and the volumes are applied again at the next
// start. The channel number KLPlaySound hands out is what the pan and period calls take to steer
// that sound.
constexpr uint16_t kSmartphoneFamily = 4;

// Runs op on the mixer channel an effect channel names, under the device lock; -18 for
// channel -1 or a device that cannot steer channels.
template <typename Op>
KLStatus SteerChannel(int16_t channel, int value, Op op) {
  MixerDevice* device = KLGetMixerDevice();
  if (device == nullptr || !device->CanControlChannels(value) || channel == -1) return kKLRefused;
  plat::Lock lock(*device->DeviceLock());
  Mixer& mixer = device->GetMixer();
  // The low five bits pick the channel, so 35 reaches channel 3. An index at or past channelCount
  // changes nothing and still returns 0.
  const int index = channel & 31;
  if (index < mixer.channelCount) op(mixer.channels[index]);
  return 0;
}

}  // namespace

KLStatus KLStartSound() {
  if (gKLAudio.soundDevice != nullptr) KLStopSound();
  auto* device = new (std::nothrow) WaveOutDevice;
  if (device == nullptr) return kKLFailed;
  gKLAudio.soundDevice = device;
  if (device->Init() != 0) {
    delete device;
    gKLAudio.soundDevice = nullptr;
    return kKLFailed;
  }
  // Only the Smartphone family plays mono.
  if ((KLGetPlatformCode() >> 8) != kSmartphoneFamily) {
    // Init has just set stereo to 0, so this has to follow it; Enable builds the output format
    // from the flag, so it has to come before that.
    plat::Lock lock(*device->DeviceLock());
    device->GetMixer().stereo = 1;
  }
  KLLoadSampleResources();
  // Only the first start writes the defaults, over whatever was stored before it; later starts
  // keep the stored volumes.
  if (!gKLSettings.audioInitialised) {
    gKLSettings.musicVolume = kKLDefaultVolume;
    gKLSettings.effectVolume = kKLDefaultVolume;
    gKLSettings.audioInitialised = 1;
  }
  KLSetSoundEffectVolume(gKLSettings.effectVolume);
  KLSetMusicVolume(gKLSettings.musicVolume);
  // If this fails the device stays registered, so KLEnableSound can try again without another
  // start.
  return static_cast<KLStatus>(device->Enable(true));
}

void KLStopSound() {
  if (gKLAudio.soundDevice != nullptr) {
    // Output is closed and the device deleted before the samples are unloaded, because the output
    // callback mixes from them until then.
    gKLAudio.soundDevice->Enable(false);
    delete gKLAudio.soundDevice;
    gKLAudio.soundDevice = nullptr;
  }
  KLUnloadSampleResources();
  if (gKLAudio.musicPlayer != nullptr) {
    if (gKLAudio.destroyMusicPlayer != nullptr) gKLAudio.destroyMusicPlayer(gKLAudio.musicPlayer);
    gKLAudio.musicPlayer = nullptr;
  }
}

KLStatus KLEnableSound(bool on) {
  if (gKLAudio.soundDevice == nullptr) return kKLFailed;
  return gKLAudio.soundDevice->Enable(on);
}

KLStatus KLServiceSound() {
  if (gKLAudio.soundDevice == nullptr) return 0;
  return gKLAudio.soundDevice->Service();
}

KLStatus KLPlaySound(int id, int16_t priority, int16_t* outChannel) {
  // Written before the checks, so a failed call leaves -1, which SteerChannel refuses.
  if (outChannel != nullptr) *outChannel = -1;
  const int16_t index = static_cast<int16_t>(id - kKLFirstSoundId);
  if (index < 0 || index >= kKLSoundTableSize || gKLAudio.soundTable == nullptr) return kKLFailed;
  Sample* sample = gKLAudio.soundTable[index];
  if (sample == nullptr || gKLAudio.soundDevice == nullptr) return kKLFailed;
  return gKLAudio.soundDevice->PlaySample(sample, static_cast<uint16_t>(kMixerPlainPeriod), priority, outChannel);
}

KLStatus KLSetSoundPan(int16_t channel, int pan) {
  return SteerChannel(channel, pan, [pan](MixerChannel& c) { c.SetPan(pan); });
}

KLStatus KLSetSoundPeriod(int16_t channel, int32_t period) {
  return SteerChannel(channel, period, [period](MixerChannel& c) { c.SetPeriod(period); });
}

KLStatus KLSetSoundEffectVolume(uint16_t volume) {
  gKLSettings.effectVolume = volume;
  if (gKLAudio.soundDevice == nullptr) return 0;
  return gKLAudio.soundDevice->SetVolume(volume);
}

// Mode off reads as 0 but leaves the stored volume alone, so it shows again when the mode changes
// back.
uint16_t KLGetSoundEffectVolume() { return gKLSettings.soundMode == kKLSoundModeOff ? 0 : gKLSettings.effectVolume; }

KLStatus KLSetSoundMode(uint32_t mode) {
  gKLSettings.soundMode = mode;
  return 0;
}

uint32_t KLGetSoundMode() { return gKLSettings.soundMode; }

int KLGetSoundDeviceKind() { return gKLAudio.soundDevice != nullptr ? gKLAudio.soundDevice->GetKind() : 0; }
