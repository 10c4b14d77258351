// The commands of the soft keys, their menus and the desktop's shortcuts.
#include "audio/music.h"
#include "audio/sound.h"
#include "framework/kl_alert.h"
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "framework/kl_probes.h"
#include "framework/kl_sound_settings.h"
#include "framework/kl_window.h"
#include "game/app/game_dialogs.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"

namespace {

constexpr int kHandled = 1;
constexpr int kNotHandled = 0;
constexpr int16_t kAnswerOk = 0;
constexpr uint16_t kOldestOSGeneration = 768;  // gets no music, so no sound levels either
constexpr uint16_t kSoundSettingsValue = 4008;

bool InGame() {
  const uint32_t state = KLGetState();
  return state == StatePlaying || state == StatePaused;
}

// A game that has ended still shows its board until the summary is done.
bool GameOnScreen() { return InGame() || KLGetState() == StateGameOver; }

int NewGame() {
  if (InGame()) {
    if (KLAlert(kAlertNewGame) != kAnswerOk) return kHandled;
    KLSetState(StateTitle);
    GameMusicForState(StateTitle);
    KLShowMenuBar(kMenuBarTitle);
  }
  GameStartOrResume();
  GameResetBoardDrawn();
  return kHandled;
}

int Abandon() {
  if (!InGame()) {
    KLAlert(kAlertNotInGame);
  } else if (GameConfirmAbandon()) {
    GameGoToScreen(StateHighScores, kMenuBarTitle);
    KLSuspendScreen(0);
  }
  return kHandled;
}

int ViewHighScores() {
  // The score of a game still showing its end has not reached the table yet.
  if (GameOnScreen()) {
    KLAlert(kAlertNoHighScoresInGame);
  } else {
    KLSuspendScreen(0);
    GameGoToScreen(StateHighScores, kMenuBarTitle);
  }
  return kHandled;
}

int UndoMove() {
  // Once a game has ended its last move stays.
  if (InGame()) GameBoardTap(KLPenKind::Down, kUndoTapPoint.x, kUndoTapPoint.y);
  return kHandled;
}

int SoundSettings() {
  if (KLGetOSGeneration() == kOldestOSGeneration) {
    KLAlert(kAlertNoSoundSettings);
    return kNotHandled;
  }
  KLShowSoundSettings(kSoundSettingsValue);
  AppRefreshMenuBar();
  return kHandled;
}

int BombOnResume() {
  // A bomb now would leave the travelling atom off the board.
  if (gGameRecord.phase == PhaseMoving) return kNotHandled;
  gPlayState.bombPending = 1;
  gGameRecord.phase = PhaseIdle;
  return kNotHandled;
}

int Command(uint16_t id) {
  switch (id) {
    case kCommandNew: return NewGame();
    case kCommandPause: GameTogglePause(); return kHandled;
    case kCommandAbandon: return Abandon();
    case kCommandNothing: return kHandled;
    case kCommandResetHighScores: GameResetHighScores(); return kHandled;
    case kCommandOptions: GameShowOptions(); return kHandled;
    case kCommandInstructions: GameShowInstructions(); return kHandled;
    case kCommandAbout: GameShowAbout(); return kHandled;
    case kCommandViewHighScores: return ViewHighScores();
    case kCommandUndoMove: return UndoMove();
    case kCommandExit: KLCloseMainWindow(); return kHandled;
    case kCommandEffects:
      KLSetSoundMode(KLGetSoundMode() == kKLSoundModeOff ? kKLSoundModeOn : kKLSoundModeOff);
      AppRefreshMenuBar();
      return kHandled;
    case kCommandMusic:
      KLSetMusicMute(KLGetMusicMute() ? 0 : 1);
      AppRefreshMenuBar();
      return kNotHandled;
    case kCommandSoundSettings: return SoundSettings();
    case kCommandBombOnResume: return BombOnResume();
    case kCommandBuildDetails: KLShowBuildDetails(u"Jan 26 2006", u"11:10:08"); return kNotHandled;
    default: return kNotHandled;
  }
}

}  // namespace

int AppMenuCommand(uint16_t id) {
  const int result = Command(id);
  KLSuspendScreen(0);  // the popup menu suspended the screen
  return result;
}

void GameShowInstructions() {
  const uint32_t state = KLGetState();
  if (state == StateTitle || state == StateHighScores) {
    GameGoToScreen(StateInstructions, kMenuBarInstructions);
  } else if (state != StateInstructions) {
    KLAlert(kAlertNoInstructionsInGame);
  }
}
