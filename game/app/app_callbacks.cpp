// The table of the game's App… callbacks that the program registers with the framework.
#include "game/app/app_callbacks.h"

const KLAppCallbacks& GameAppCallbacks() {
  static const KLAppCallbacks callbacks = {
      AppConfigure, AppOnFirstRun,  AppStart,    AppStop,  AppHandleEvent, AppPostEvent,      AppKeyEvent,
      AppPenEvent,  AppMenuCommand, AppActivate, AppFrame, AppRedraw,      AppErrorAlertMode, AppSetupMenuBar,
  };
  return callbacks;
}
