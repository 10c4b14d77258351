// The framework's process-wide records and the application state pair.
#include <cstring>

#include "core/kl_records.h"

// Zero-filled globals hold the framework's shared state, and the functions below work on the
// current and requested states in gKLRunState. A requested state waits there until
// KLPollStateChange adopts it, while quitting only raises a flag in gKLContext and leaves both
// states untouched.
KLContext gKLContext;
KLAppDescription gKLApp;
KLRunState gKLRunState;
KLSettings gKLSettings;

void KLResetFramework() {
  std::memset(&gKLContext, 0, sizeof gKLContext);
  std::memset(&gKLApp, 0, sizeof gKLApp);
  std::memset(&gKLRunState, 0, sizeof gKLRunState);
  std::memset(&gKLSettings, 0, sizeof gKLSettings);
}

uint32_t KLGetState() { return gKLRunState.currentState; }

void KLSetState(uint32_t state) {
  if (state == kKLStateQuit) {
    gKLContext.quitRequested = 1;
    return;
  }
  gKLRunState.currentState = state;
}

void KLRequestState(uint32_t state) {
  if (state == kKLStateQuit) {
    gKLContext.quitRequested = 1;
    return;
  }
  gKLRunState.requestedState = state;
}

// Zero means nothing changed, so adopting a requested state 0 also returns 0.
uint32_t KLPollStateChange() {
  if (gKLRunState.requestedState == gKLRunState.currentState) return 0;
  gKLRunState.currentState = gKLRunState.requestedState;
  return gKLRunState.currentState;
}
