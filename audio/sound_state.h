// The audio engine's process-wide records: the sound device, the sound table and the music
// player's place.
#pragma once

#include <cstdint>

class SoundDevice;
class ModulePlayer;
struct Sample;

struct KLAudioGlobals {
  SoundDevice* soundDevice;  // null before KLStartSound and after KLStopSound
  Sample** soundTable;       // kKLSoundTableSize entries, null where no sample loaded
  int16_t soundTableSize;
  // The music player, created by the music front when first needed. Whoever creates it sets
  // destroyMusicPlayer, which KLStopSound and KLResetSound use to release it.
  ModulePlayer* musicPlayer;
  void (*destroyMusicPlayer)(ModulePlayer* player);
};

extern KLAudioGlobals gKLAudio;

// The sound device as the mixer device (null without one); for the music front and tests.
class MixerDevice;
MixerDevice* KLGetMixerDevice();
