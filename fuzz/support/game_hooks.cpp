// The rules' call-outs for the saved-game target: sounds, the score panel and the music are
// not what is under test, so they do nothing.
#include "game/game_hooks.h"

void GamePlaySound(int, int) {}
void GameDrawScorePanel() {}
void GameMusicForState(uint32_t) {}
