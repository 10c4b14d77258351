// The game's input side of the callback contract: events, keys, the pointer, commands.
#include "framework/kl_app.h"
#include "framework/kl_window.h"

namespace {

constexpr uint16_t kCommandExit = 1816;

}  // namespace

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

void AppSetupMenuBar(KLWindow) {}
