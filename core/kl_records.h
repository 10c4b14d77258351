// The process-wide records the engines may read: the application description, the run state,
// the settings, the framework context, and the application state pair over them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/kl_types.h"

// Application states: the game's screens are single bits; 256 asks to quit.
inline constexpr uint32_t kKLStateQuit = 256;
inline constexpr uint32_t kKLStateInitial = 512;

inline constexpr uint16_t kKLFrameworkCreator = 0x4B4C;  // "KL"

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
  int16_t initialMenuBarId;  // the table's setupMenuBar is called with the bar made from it
  KLWindow menuBars[10];
  uint16_t blobMapLength;
  uint16_t blobSetSlots;
  uint16_t planeSlots;
  uint16_t frameColourIndex;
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

// The state pair.
uint32_t KLGetState();
void KLSetState(uint32_t state);
void KLRequestState(uint32_t state);
uint32_t KLPollStateChange();

// Resets every framework record to its state at entry (the process-wide records are zeroed
// at entry; tests start each case from there).
void KLResetFramework();
