// The game's music module and the song positions of its screens.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

inline constexpr char16_t kGameMusicFile[] = u"velbrin-music.s3m";

// Loads the module from the installation; negative when it cannot be read.
KLStatus GameLoadMusic();
// Records the position and, unless effects are off, starts the module there.
void GameStartMusic(int16_t position);
// The play position of the selected game type, when it is not already playing.
void GameMusicForPlay();
