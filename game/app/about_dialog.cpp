// The About dialog (template 110): icon, name and version, the developer, its web address
// and the desktop's keys, full screen with one soft key, Done.
#include "audio/sound.h"
#include "framework/kl_dialog.h"
#include "framework/kl_window.h"
#include "game/app/game_dialogs.h"
#include "platform/plat_dialog.h"
#include "platform/plat_window.h"

namespace {

constexpr int16_t kDoneBar = 7820;
constexpr uint16_t kDoneCommand = 7821;

}  // namespace

int32_t GameAboutProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t) {
  switch (message) {
    case WM_INITDIALOG: KLInitFullScreenDialog(dialog, kDoneBar); return 1;
    case WM_COMMAND:
      if (plat::LoWord(wParam) != kDoneCommand) return 0;
      plat::EndDialog(dialog, IDOK);
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (static_cast<KLWindow>(wParam) != KLGetMainWindow()) KLEnableSound(message == WM_SETFOCUS);
      return 0;
    default: return 0;
  }
}

void GameShowAbout() { KLRunDialog(kAboutDialog, GameAboutProc); }
