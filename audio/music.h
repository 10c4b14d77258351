// The audio engine's music front: loading the module file, binding it to the one music
// player and attaching that player to the sound device, and the music volume and mute.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

class Module;
class ModulePlayer;

// Loads the music file fileName from the application's music directory, else from the
// installation directory (the machine key's "InstallDir"). Creates the music player first if
// there is none. 0; -1 when the file is missing, unreadable or not a module; -18 on the
// oldest OS generation, which gets no music.
KLStatus KLLoadMusic(Module* module, const char16_t* fileName);
// Binds module to the music player and attaches the player to the sound device, so that it
// feeds the mixer from the next render on. The caller then picks the song:
// KLGetMusicPlayer()->StartAtOrder(position). -1 without a sound device or player.
KLStatus KLPlayMusic(Module* module);

// The music volume (256 default, 0 … 512 from the settings dialog) and mute flag, kept in
// gKLSettings; the player plays at 0 while muted.
KLStatus KLSetMusicVolume(uint16_t volume);
KLStatus KLSetMusicMute(bool mute);
uint16_t KLGetMusicVolume();  // 0 while muted
bool KLGetMusicMute();
// The music player, or null before the first KLLoadMusic or KLPlayMusic. Its creator sets
// gKLAudio.destroyMusicPlayer, through which KLStopSound releases it after the sound device.
ModulePlayer* KLGetMusicPlayer();
