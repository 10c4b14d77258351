// The game's side of the callback contract: the device check, the back buffer, the state it
// starts in and the frame pacing of each state, and the Exit command.
#include "framework/kl_probes.h"
#include "framework/kl_window.h"
#include "game/app_callbacks.h"
#include "game/frame_rate.h"
#include "game/game_states.h"
#include "gfx/planes.h"

namespace {

constexpr uint16_t kCommandExit = 1816;
constexpr uint16_t kBackBufferWidth = 240;
constexpr uint16_t kBackBufferHeight = 268;

bool gStarted = false;

}  // namespace

KLStatus AppOnFirstRun() { return kKLOk; }

KLStatus AppStart() {
  gStarted = false;
  if (KLCheckPlatform() < 0) {
    KLCloseMainWindow();
    return kKLDeclined;
  }
  const KLStatus status = KLCreateBackBuffer(kBackBufferWidth, kBackBufferHeight);
  if (status != 0) return status;
  GameSetFrameRate();
  // A game stopped while it was being played always comes back paused.
  const uint32_t found = KLGetState();
  if (found == StatePlaying || found == StatePaused) {
    KLRequestState(StatePaused);
  } else {
    KLSetState(StateStartup);
    KLRequestState(StateTitle);
  }
  gStarted = true;
  return kKLOk;
}

void AppStop() { gStarted = false; }

int AppHandleEvent(const KLMessage*) { return 0; }

void AppPostEvent(const KLMessage*) {}

void AppKeyEvent(uint16_t) {}

void AppPenEvent(int, int16_t, int16_t) {}

int AppMenuCommand(uint16_t command) {
  if (command == kCommandExit) {
    KLCloseMainWindow();
    return 1;
  }
  return 0;
}

void AppActivate(int) {}

KLStatus AppFrame() {
  KLPollStateChange();
  GameSetFrameRate();
  return 1;
}

KLStatus AppRedraw() { return 1; }

int AppErrorAlertMode() { return 2; }

void AppSetupMenuBar(KLWindow) {}
