// Counting frames in a state until the next one is due.
#include "framework/kl_app.h"
#include "game/app/game_flow.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"

void GameWaitFrames(uint32_t state, int frames) {
  if (++gPlayState.waitFrames < frames) return;
  KLRequestState(state);
  GameMusicForState(state);
  gPlayState.waitFrames = 0;
}
