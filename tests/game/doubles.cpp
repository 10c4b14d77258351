// Test doubles for the sounds, the score panel and the music: they only record the calls.
#include "tests/game/doubles.h"

#include "game/game_hooks.h"

HookLog gHookLog;

void GamePlaySound(int id, int x) { gHookLog.sounds.push_back({id, x}); }

void GameDrawScorePanel() { ++gHookLog.scorePanelDraws; }

void GameMusicForState(uint32_t state) { gHookLog.musicStates.push_back(state); }
