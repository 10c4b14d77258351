// Moving between screens: the state, its soft-key bar and its music on input, or a state
// requested once the current one has shown its frames.
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"

void GameGoToScreen(uint32_t state, uint16_t menuBar) {
  KLRequestState(state);
  KLShowMenuBar(menuBar);
  GameMusicForState(state);
}

void GameWaitFrames(uint32_t state, int frames) {
  if (++gPlayState.waitFrames < frames) return;
  KLRequestState(state);
  GameMusicForState(state);
  gPlayState.waitFrames = 0;
}
