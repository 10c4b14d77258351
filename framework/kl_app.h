// The application shell's entry and life cycle, and the table of the game's callbacks through
// which the shell reaches the game.
#pragma once

#include <cstdint>

#include "core/kl_records.h"

// The game's callbacks, handed to the framework once at entry (KLSetAppCallbacks). The game's
// functions keep their names (AppConfigure, AppFrame, ...); the shell calls them only through
// this table. An entry left null does what "not handled" means: 0, nothing, or for
// errorAlertMode 2 (alerts shown).
struct KLAppCallbacks {
  KLStatus (*configure)(KLAppDescription* description);  // first thing at entry
  KLStatus (*onFirstRun)();                              // once per installation
  KLStatus (*start)();                                   // last step of start-up
  void (*stop)();                                        // first step of shut-down
  int (*handleEvent)(const KLMessage* message);          // 1: consumed
  void (*postEvent)(const KLMessage* message);           // after the framework handled it
  void (*keyEvent)(uint16_t key);                        // WM_CHAR and WM_HOTKEY
  void (*penEvent)(KLPenKind kind, int16_t x, int16_t y);
  int (*menuCommand)(uint16_t command);    // 0: not handled
  void (*activate)(int active);            // only while the frame timer runs
  KLStatus (*frame)();                     // once per frame interval
  KLStatus (*redraw)();                    // after geometry and border
  int (*errorAlertMode)();                 // 2: alerts for start-up failures
  void (*setupMenuBar)(KLWindow menuBar);  // after the initial menu bar exists
};

// Registers the game's callbacks; the table is copied, null entries get their defaults.
void KLSetAppCallbacks(const KLAppCallbacks& callbacks);
// The registered table (every entry set).
const KLAppCallbacks& KLGetAppCallbacks();

// Entry and life cycle.
int KLMain(void* instance, void* previousInstance, const char16_t* commandLine, int showCommand);
KLStatus KLStartApplication();
KLStatus KLStopApplication();
// What a stop stores (the game's records through its stop callback, the framework's own),
// without stopping an engine or touching the window: for a program whose display has gone.
void KLStoreAtOnce();
int KLReportStatus(KLStatus status);
KLStatus KLSaveFrameworkRecords();
// Shows, as alerts in the window, what the platform found to tell the player (a damaged
// settings file kept aside, a failed save); each once.
void KLShowPlatformNotices();
// True while a save is failing: the platform has told the player so (on stderr, and as an
// alert in the window through KLShowPlatformNotices), with the file and the reason.
bool KLSaveFailureTold();
