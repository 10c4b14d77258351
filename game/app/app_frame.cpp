// The frame callback: a screen's entry action, its timeout and its drawing; and the redraw.
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/frame_rate.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "game/rules/game_time.h"
#include "platform/plat_window.h"

namespace {

// Title and high scores take turns while nobody plays.
constexpr uint32_t kIdleSeconds = 20;

// Runs from AppFrame only in a frame where KLPollStateChange reports a change, so a state's entry
// work is not repeated while the state lasts.
void EnterState(uint32_t state) {
  gPlayState.waitFrames = 0;
  switch (state) {
    case StateTitle:
    case StateInstructions:
    case StateHighScores:
    case StateStartup: gPlayState.stateEntryTime = GameNowSeconds(); break;
    case StateEnterHighScore: GameEnterHighScore(); break;
    case StatePlaying: GameResetBoardDrawn(); break;
    case StateGameOver:
      GameSaveAll(false);
      gPlayState.stateEntryTime = GameNowSeconds();
      break;
    default: break;
  }
  AppRefreshMenuBar();
}

// The limit itself still counts as waiting: entered at 100, the screen stays at 120 and turns at
// 121. The menu bar is left alone because the title and the high scores both use kMenuBarTitle.
void TurnAfterIdle(uint32_t next) {
  if (GameNowSeconds() - gPlayState.stateEntryTime <= kIdleSeconds) return;
  KLRequestState(next);
  GameMusicForState(next);
  gPlayState.waitFrames = 0;
}

}  // namespace

KLStatus AppFrame() {
  const uint32_t changed = KLPollStateChange();
  const uint32_t state = KLGetState();
  // Entry work comes before the switch, so TurnAfterIdle already measures from the new entry time
  // in the same frame. A state requested further down does not alter what this frame draws, since
  // `state` is a copy.
  if (changed != 0) EnterState(state);
  // The screen saver waits while a game is played; the title or a paused game lets it start.
  plat::HoldScreenSaver(state == StatePlaying);
  GameSetFrameRate();
  switch (state) {
    case StateTitle:
    case StateStartup:
      GameDrawTitle();
      TurnAfterIdle(StateHighScores);
      break;
    case StateInstructions: GameDrawInstructions(); break;
    case StateHighScores:
      GameDrawHighScores();
      TurnAfterIdle(StateTitle);
      break;
    // Nothing is drawn here: EnterState has already called GameEnterHighScore, and this frame only
    // moves on to the table.
    case StateEnterHighScore:
      KLRequestState(StateHighScores);
      KLShowMenuBar(kMenuBarTitle);
      GameMusicForState(StateHighScores);
      break;
    case StatePlaying: GamePlayFrame(); break;
    case StatePaused: GameDrawScreen(); break;
    case StateGameOver:
      GameTick();
      GameDrawScreen();
      GameWaitFrames(StateEnterHighScore, kGameOverFrames);
      break;
    default: break;
  }
  return 1;
}

// Draws the current screen without GameTick, GamePlayFrame or the idle timeout, so a repaint does
// not advance the game or change the state.
KLStatus AppRedraw() {
  GameResetBoardDrawn();
  switch (KLGetState()) {
    case StateTitle:
    case StateStartup: GameDrawTitle(); break;
    case StateInstructions: GameDrawInstructions(); break;
    case StateHighScores: GameDrawHighScores(); break;
    case StatePlaying:
    case StatePaused:
    case StateGameOver: GameDrawScreen(); break;
    default: break;
  }
  return 1;
}
