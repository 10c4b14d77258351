// The audio engine's process-wide records and their reset for tests.
#include "audio/sound_state.h"

#include "audio/sound.h"
#include "audio/sound_device.h"

KLAudioGlobals gKLAudio = {nullptr, nullptr, kKLSoundTableSize, nullptr, nullptr};

MixerDevice* KLGetMixerDevice() { return dynamic_cast<MixerDevice*>(gKLAudio.soundDevice); }

void KLResetSound() {
  KLStopSound();
  gKLAudio = {nullptr, nullptr, kKLSoundTableSize, nullptr, nullptr};
}
