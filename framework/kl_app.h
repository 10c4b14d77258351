// The application description, the game callback contract, the application state pair and
// the framework's own persisted records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/kl_types.h"

// Application states: the game's screens are single bits; 256 asks to quit.
inline constexpr uint32_t kKLStateQuit = 256;
inline constexpr uint32_t kKLStateInitial = 512;

inline constexpr uint16_t kKLFrameworkCreator = 0x4B4C;  // "KL"

using KLMenuBarSetup = void (*)(KLWindow menuBar);

// Filled by AppConfigure before any window exists. A field left 0 keeps the meaning of 0.
struct KLAppDescription {
  uint8_t highscoreVersion;
  uint8_t highscoreMinEncoding;
  uint16_t installKeyStringId;
  uint16_t userKeyStringId;
  uint16_t iconId;
  uint16_t acceleratorId;
  uint16_t classNameStringId;
  uint16_t titleStringId;
  int16_t initialMenuBarId;
  KLWindow menuBars[10];
  uint16_t blobMapLength;
  uint16_t blobSetSlots;
  uint16_t planeSlots;
  uint16_t frameColourIndex;
  KLMenuBarSetup setupMenuBar;
  char16_t musicDirectory[128];
};

// KLRunState: framework record 0, 12 bytes little-endian.
struct KLRunState {
  uint16_t frameParameter;
  int16_t frameInterval;
  uint32_t currentState;
  uint32_t requestedState;
};
static_assert(sizeof(KLRunState) == 12);

// KLSettings: framework record 1, 196 bytes little-endian.
struct KLSettings {
  uint8_t reserved0[152];
  uint32_t soundMode;
  uint8_t reserved1[16];
  uint8_t firstRunDone;
  uint8_t reserved2[3];
  uint8_t audioInitialised;
  uint8_t reserved3;
  uint16_t musicVolume;
  uint16_t effectVolume;
  uint8_t musicOff;
  uint8_t reserved4[13];
};
static_assert(sizeof(KLSettings) == 196);
static_assert(offsetof(KLSettings, soundMode) == 152);
static_assert(offsetof(KLSettings, firstRunDone) == 172);
static_assert(offsetof(KLSettings, audioInitialised) == 176);
static_assert(offsetof(KLSettings, musicVolume) == 178);
static_assert(offsetof(KLSettings, effectVolume) == 180);
static_assert(offsetof(KLSettings, musicOff) == 182);

// The framework context: one process-wide record, zeroed at entry.
struct KLContext {
  void* instance;
  KLWindow mainWindow;
  KLWindow menuBar;
  char16_t title[128];
  char16_t className[128];
  char16_t installKey[512];
  char16_t userKey[512];
  uint8_t suspended;
  uint8_t started;
  uint8_t quitRequested;
  uint8_t stopping;
  uint8_t recordsRead;
  uint32_t lastFrameTime;  // tick count / 10
};

// The process-wide records.
extern KLContext gKLContext;
extern KLAppDescription gKLApp;
extern KLRunState gKLRunState;
extern KLSettings gKLSettings;

// Entry and life cycle.
int KLMain(void* instance, void* previousInstance, const char16_t* commandLine, int showCommand);
KLStatus KLStartApplication();
KLStatus KLStopApplication();
int KLReportStatus(KLStatus status);
KLStatus KLSaveFrameworkRecords();
// Shows, as alerts in the window, what the platform found to tell the player (a damaged
// settings file kept aside, a failed save); each once.
void KLShowPlatformNotices();
// True while a save is failing: the platform has told the player so (on stderr, and as an
// alert in the window through KLShowPlatformNotices), with the file and the reason.
bool KLSaveFailureTold();

// The state pair.
uint32_t KLGetState();
void KLSetState(uint32_t state);
void KLRequestState(uint32_t state);
uint32_t KLPollStateChange();

// Resets every framework record to its state at entry (the process-wide records are zeroed
// at entry; tests start each case from there).
void KLResetFramework();

// The game's callbacks.
KLStatus AppConfigure(KLAppDescription* description);
KLStatus AppOnFirstRun();
KLStatus AppStart();
void AppStop();
int AppHandleEvent(const KLMessage* message);
void AppPostEvent(const KLMessage* message);
void AppKeyEvent(uint16_t key);
void AppPenEvent(int kind, int16_t x, int16_t y);
int AppMenuCommand(uint16_t command);
void AppActivate(int active);
KLStatus AppFrame();
KLStatus AppRedraw();
int AppErrorAlertMode();
void AppSetupMenuBar(KLWindow menuBar);
