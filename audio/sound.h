// The audio engine's front: start and stop, output on and off, sound effects with their
// priorities, pan and pitch, the effect volume and the sound mode. The music calls live in
// audio/music.h.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

inline constexpr uint16_t kKLFirstSoundId = 4000;
inline constexpr int16_t kKLSoundTableSize = 32;  // ids 4000 … 4031

// Sound modes: 1 turns effects off, 3 on; 0 (never set) counts as on.
inline constexpr uint32_t kKLSoundModeOff = 1;
inline constexpr uint32_t kKLSoundModeOn = 3;

inline constexpr uint16_t kKLDefaultVolume = 256;

// Start-up of the audio engine (after the graphics engine, before the fonts): the sound device,
// the sound table, the stored volumes, output on. Negative when no output device opened.
KLStatus KLStartSound();
// Shut-down: output off, device, sound table and music player released. Nothing when not started.
void KLStopSound();
// Output on or off (activation, deactivation, dialog focus); -1 when there is no sound device.
KLStatus KLEnableSound(bool on);
// Lets the sound device do its periodic work; 0 when there is none.
KLStatus KLServiceSound();

// Plays effect id (4000 … 4031) at its own pitch. outChannel (may be null) receives the effect
// channel 0 … 3, or -1 when the sound was dropped. -1 for an id without a loaded sample.
KLStatus KLPlaySound(int id, int16_t priority, int16_t* outChannel);
// Steer a playing effect on channel (as KLPlaySound reported it): pan 0 … 15 (clamped),
// period (1712 is the sample's own pitch). -18 for channel -1.
KLStatus KLSetSoundPan(int16_t channel, int pan);
KLStatus KLSetSoundPeriod(int16_t channel, int32_t period);

// The effect volume (256 default, 0 … 512 from the settings dialog), stored in gKLSettings.
KLStatus KLSetSoundEffectVolume(uint16_t volume);
uint16_t KLGetSoundEffectVolume();  // 0 while the sound mode is 1
KLStatus KLSetSoundMode(uint32_t mode);
uint32_t KLGetSoundMode();
// The sound device's kind code (3 for the wave-output device); 0 without a device.
int KLGetSoundDeviceKind();

// Tests: stops the audio engine and returns its process-wide records to their state at entry.
void KLResetSound();
