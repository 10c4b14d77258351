// The game's music: one module, and the song position that belongs to each screen.
#include "game/app/game_music.h"

#include "audio/module.h"
#include "audio/module_player.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "game/app/game_states.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"

namespace {

S3MModule gGameMusic;

// Positions in the module's order list, handed to StartAtOrder, so they fit only the song in
// kGameMusicFile.
constexpr int16_t kMusicTitle = 32;
constexpr int16_t kMusicHighScores = 41;
constexpr int16_t kMusicPlay = 12;
constexpr int16_t kMusicTimeTrial = 45;
constexpr int16_t kMusicGameOver = 66;

// Leaves the music running when the next screen shares its position, as from title to
// instructions. It compares with the recorded position, not with what is heard.
void StartIfChanged(int16_t position) {
  if (position != gGameOptions.musicPosition) GameStartMusic(position);
}

}  // namespace

KLStatus GameLoadMusic() { return KLLoadMusic(&gGameMusic, kGameMusicFile); }

void GameStartMusic(int16_t position) {
  // Recorded before the early returns, so the position is kept even when nothing plays.
  // StartIfChanged then sees no change, and starting the same position later takes a direct call
  // to this function.
  gGameOptions.musicPosition = position;
  if (KLGetSoundMode() == kKLSoundModeOff) return;
  if (!gGameMusic.IsLoaded()) return;  // without its file the game plays silent
  if (KLPlayMusic(&gGameMusic) < 0) return;
  if (ModulePlayer* player = KLGetMusicPlayer()) {
    player->Reset();
    player->StartAtOrder(position);
  }
}

void GameMusicForState(uint32_t state) {
  switch (state) {
    case StateTitle:
    case StateInstructions:
    case StatePaused: StartIfChanged(kMusicTitle); break;
    case StateHighScores:
    case StateEnterHighScore: StartIfChanged(kMusicHighScores); break;
    case StatePlaying: GameMusicForPlay(); break;
    case StateGameOver: StartIfChanged(kMusicGameOver); break;
    default: break;
  }
}

// Goes by the type in the options, not the record's; any other type leaves the music as it is.
void GameMusicForPlay() {
  const uint32_t type = gGameOptions.gameType;
  if (type == GameTypeEasy || type == GameTypeHard)
    StartIfChanged(kMusicPlay);
  else if (type == GameTypeTimed)
    StartIfChanged(kMusicTimeTrial);
}
