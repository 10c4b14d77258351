// The window messages the game looks at first, and the change of foreground.
#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/rules/game_record.h"
#include "platform/plat_types.h"
#include "platform/plat_window.h"

namespace {

constexpr uint32_t kHelpMessage = 83;  // WM_HELP
constexpr int kGoOnWithMessage = 2;

// Pausing needs a running game; a paused one stays as it is.
void PauseUnlessPaused() {
  if (KLGetState() != StatePaused) GameTogglePause();
}

// The start-up state shows the title until the first frame replaces it, a fifth of a second
// later: a key, click or command the player gives the title in that time would do nothing.
// Input first lets that frame come, so that it reaches the screen the player sees.
void LeaveStartupBeforeInput(uint32_t id) {
  const bool input = id == WM_KEYDOWN || id == WM_CHAR || id == WM_HOTKEY || id == WM_LBUTTONDOWN ||
                     id == WM_LBUTTONUP || id == WM_COMMAND;
  if (input && KLGetState() == StateStartup) AppFrame();
}

}  // namespace

int AppHandleEvent(const KLMessage* message) {
  LeaveStartupBeforeInput(message->id);
  switch (message->id) {
    case WM_ACTIVATE:
      if (plat::LoWord(message->wParam) == WA_INACTIVE) {
        // Losing the foreground pauses the game and stores everything at once.
        PauseUnlessPaused();
        GameSaveAll(true);
        plat::HoldScreenSaver(false);  // no frame runs until the window is back
      }
      break;
    case WM_SETFOCUS:
    case WM_EXITMENULOOP: KLSuspendScreen(0); break;
    case kHelpMessage: GameShowInstructions(); break;
    case WM_KEYDOWN: GameKeyDispatch(message->wParam); break;
    case WM_INITMENUPOPUP:
      // Opening the soft-key menu pauses a running game and forgets a bomb asked for.
      gPlayState.bombPending = 0;
      PauseUnlessPaused();
      break;
    default: break;
  }
  return kGoOnWithMessage;
}

void AppPostEvent(const KLMessage*) {}

void AppActivate(int active) {
  if (active || KLGetState() == StatePaused) return;
  GameTogglePause();
}
