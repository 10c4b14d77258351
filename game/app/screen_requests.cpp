// Moving between the screens that input leads to: the state, its soft-key bar and its music.
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/game_input.h"
#include "game/rules/game_hooks.h"

void GameGoToScreen(uint32_t state, uint16_t menuBar) {
  KLRequestState(state);
  KLShowMenuBar(menuBar);
  GameMusicForState(state);
}
