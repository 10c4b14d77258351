// Start-up and shut-down of the application: the framework records, the random seed, the
// engines in their order, the first run, and the game's start and stop.
#include <cstdlib>
#include <cstring>

#include "audio/sound.h"
#include "core/kl_clock.h"
#include "framework/kl_alert.h"
#include "framework/kl_app.h"
#include "gfx/fonts.h"
#include "gfx/planes.h"
#include "persistence/preferences.h"
#include "platform/plat_init.h"

namespace {

constexpr uint16_t kRunStateSize = sizeof(KLRunState);
constexpr uint16_t kSettingsSize = sizeof(KLSettings);
constexpr uint32_t kDefaultSoundMode = 3;

void ReadFrameworkRecords() {
  std::memset(&gKLRunState, 0, sizeof gKLRunState);
  std::memset(&gKLSettings, 0, sizeof gKLSettings);
  if (KLReadPreferences(kKLFrameworkCreator, kKLUnsavedRecord, &gKLRunState, kRunStateSize, false) < 0) {
    gKLRunState.frameParameter = 10;
    gKLRunState.frameInterval = -1;
    gKLRunState.currentState = kKLStateInitial;
    gKLRunState.requestedState = kKLStateInitial;
  }
  if (KLReadPreferences(kKLFrameworkCreator, kKLSavedRecord, &gKLSettings, kSettingsSize, false) < 0) {
    std::memset(&gKLSettings, 0, sizeof gKLSettings);
    gKLSettings.soundMode = kDefaultSoundMode;
  }
  gKLContext.recordsRead = 1;
}

}  // namespace

KLStatus KLSaveFrameworkRecords() {
  // Both records in one replacement of the store: a kill can never leave one new, one old.
  KLBeginPreferencesBatch();
  KLWritePreferences(kKLFrameworkCreator, kKLUnsavedRecord, &gKLRunState, kRunStateSize, false);
  KLWritePreferences(kKLFrameworkCreator, kKLSavedRecord, &gKLSettings, kSettingsSize, false);
  // A failure has been said (stderr, and an alert in the window); the caller goes on.
  KLEndPreferencesBatch();
  KLShowPlatformNotices();
  return kKLOk;
}

KLStatus KLStartApplication() {
  ReadFrameworkRecords();
  // The tick count alone is nearly the same at every start of a desktop program, so the
  // platform's seed mixes in the time of day (and the headless runner's is the script's).
  std::srand(plat::RandomSeed());
  KLStatus status = KLStartGraphics();
  if (status < 0) return status;
  status = KLStartSound();
  if (status < 0) return status;
  status = KLStartFonts();
  if (status < 0) return status;
  if (gKLSettings.firstRunDone == 0) {
    status = KLGetAppCallbacks().onFirstRun();
    if (status < 0) return status;
    gKLSettings.firstRunDone = 1;
  }
  gKLContext.lastFrameTime = KLGetTickCount() / 10;
  gKLContext.started = 1;
  status = KLGetAppCallbacks().start();
  return status < 0 ? status : kKLOk;
}

KLStatus KLStopApplication() {
  if (gKLContext.stopping) return kKLOk;
  gKLContext.stopping = 1;
  // What the game stores as it stops and the framework's records go in one replacement.
  KLBeginPreferencesBatch();
  if (gKLContext.started) KLGetAppCallbacks().stop();
  KLStopFonts();
  KLStopSound();
  KLStopGraphics();
  if (gKLContext.recordsRead) KLSaveFrameworkRecords();
  KLEndPreferencesBatch();
  KLShowPlatformNotices();
  return kKLOk;
}

int KLReportStatus(KLStatus status) {
  if (KLGetAppCallbacks().errorAlertMode() != 2) return 1;
  switch (status) {
    case kKLAlreadyRunning:
    case kKLDeclined: return 1;
    case kKLNoMemory: KLAlert(4005); return 1;
    case kKLNoGraphicsStore: KLAlert(4009); return 1;
    case kKLNoHeap: KLAlert(4007); return 1;
    case kKLNoStorage: KLAlert(4008); return 1;
    case kKLNoGraphicsMode: KLAlert(4010); return 1;
    default: KLAlert(4006); return 2;
  }
}
