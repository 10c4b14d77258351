// The game's two tables of calls: the App… callbacks that the program registers with the
// framework, and the rules' outward calls bound to the real sound, score-panel and music code.
#include "game/app/app_callbacks.h"

#include "game/rules/game_hooks.h"

GameOutwardCalls gGameCalls = kGameRealCalls;

const KLAppCallbacks& GameAppCallbacks() {
  static const KLAppCallbacks callbacks = {
      AppConfigure, AppOnFirstRun,  AppStart,    AppStop,  AppHandleEvent, AppPostEvent,      AppKeyEvent,
      AppPenEvent,  AppMenuCommand, AppActivate, AppFrame, AppRedraw,      AppErrorAlertMode, AppSetupMenuBar,
  };
  return callbacks;
}
