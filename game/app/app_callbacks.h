// The game's callbacks (App…) and the table of them that the program hands the framework at
// entry; the contract of each is that of its entry in KLAppCallbacks.
#pragma once

#include <cstdint>

#include "framework/kl_app.h"

KLStatus AppConfigure(KLAppDescription* description);
KLStatus AppOnFirstRun();
KLStatus AppStart();
void AppStop();
int AppHandleEvent(const KLMessage* message);
void AppPostEvent(const KLMessage* message);
void AppKeyEvent(uint16_t key);
void AppPenEvent(KLPenKind kind, int16_t x, int16_t y);
int AppMenuCommand(uint16_t command);
void AppActivate(int active);
KLStatus AppFrame();
KLStatus AppRedraw();
int AppErrorAlertMode();
void AppSetupMenuBar(KLWindow menuBar);

// The game's table: every App… function above.
const KLAppCallbacks& GameAppCallbacks();
