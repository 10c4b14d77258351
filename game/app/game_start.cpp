// Starting a game, pausing and resuming it, and the choice that does whichever fits the screen.
#include <cstring>

#include "framework/kl_alert.h"
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_music.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

// Moves the game between its screens by requesting a state. GameStartOrResume starts a new game
// from the title, instructions or high scores, toggles the pause in play, and after a game over
// goes on to the high-score entry; in other states it does nothing.
void GameStartOrResume() {
  switch (KLGetState()) {
    case StateTitle:
    case StateInstructions:
    case StateHighScores: GameStartNew(); break;
    case StatePlaying:
    case StatePaused: GameTogglePause(); break;
    case StateGameOver:
      KLRequestState(StateEnterHighScore);
      KLShowMenuBar(kMenuBarTitle);
      GameMusicForState(StateEnterHighScore);
      break;
    default: break;
  }
}

void GameStartNew() {
  // Zeroing both structures before GameNew keeps the old game's score and pending bomb out of the
  // new one.
  std::memset(&gGameRecord, 0, sizeof gGameRecord);
  std::memset(&gPlayState, 0, sizeof gPlayState);
  GameNew();
  GameDrawScorePanel();
  KLRequestState(StatePlaying);
  KLShowMenuBar(kMenuBarGame);
  GameMusicForPlay();
}

void GameTogglePause() {
  GameClockRestart();
  const uint32_t state = KLGetState();
  if (state == StatePlaying) {
    KLRequestState(StatePaused);
  } else if (state == StatePaused) {
    KLRequestState(StatePlaying);
  } else {
    return;
  }
  GameMusicForPlay();  // pausing keeps the play music
}

void GameResumeOrBomb() {
  if (gPlayState.bombPending) {
    GameUseBomb();
    // Cleared once used, so the next resume does not set off another bomb.
    gPlayState.bombPending = 0;
  }
  GameStartOrResume();
}

bool GameConfirmAbandon() {
  constexpr uint16_t kAbandonQuestion = 1000;
  if (KLAlert(kAbandonQuestion) != 0) return false;
  // Only the score changes here; leaving the game is up to the caller.
  gGameRecord.score = 0;
  return true;
}
