// The options dialog (template 5065): the game type on a spinner and the sounds check box;
// Done applies them, Cancel leaves them.
#include "audio/sound.h"
#include "framework/kl_dialog.h"
#include "framework/kl_window.h"
#include "game/app/game_dialogs.h"
#include "game/rules/game_record.h"
#include "platform/plat_dialog.h"
#include "platform/plat_window.h"

namespace {

// Runs the options dialog and applies its two controls when Done is pressed. GameOptionsProc fills
// the controls on opening and reads them back on IDOK; until then the choices live in the controls
// alone, so Cancel has nothing to undo.
constexpr int16_t kDoneCancelBar = 7810;
constexpr int kSoundsCheck = 5066;
constexpr int kGameTypeList = 5067;
// A list position is cast straight to GameType, so this order must match the enum's values.
constexpr const char16_t* kGameTypes[] = {u"Easy", u"Hard", u"Timed"};

}  // namespace

int32_t GameOptionsProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t) {
  switch (message) {
    case WM_INITDIALOG:
      KLInitFullScreenDialog(dialog, kDoneCancelBar);
      // Only mode 1 silences the effects, so any other mode shows as ticked.
      plat::SendDlgItemMessage(dialog, kSoundsCheck, BM_SETCHECK, KLGetSoundMode() != kKLSoundModeOff ? 1 : 0, 0);
      for (const char16_t* type : kGameTypes) plat::AddListString(dialog, kGameTypeList, type);
      plat::SendDlgItemMessage(dialog, kGameTypeList, LB_SETCURSEL, gGameOptions.gameType, 0);
      return 1;
    case WM_COMMAND:
      if (plat::LoWord(wParam) == IDOK) {
        // The controls are read after this call, which relies on them staying in place until the
        // procedure returns, as in Win32.
        plat::EndDialog(dialog, IDOK);
        const uint32_t mode =
            plat::SendDlgItemMessage(dialog, kSoundsCheck, BM_GETCHECK, 0, 0) == 1 ? kKLSoundModeOn : kKLSoundModeOff;
        const int32_t type = plat::SendDlgItemMessage(dialog, kGameTypeList, LB_GETCURSEL, 0, 0);
        // With nothing selected LB_GETCURSEL gives -1, and the type stays as it was.
        if (type >= 0 && type <= 2) gGameOptions.gameType = static_cast<GameType>(type);
        KLSetSoundMode(mode);
        return 1;
      }
      if (plat::LoWord(wParam) == IDCANCEL) {
        plat::EndDialog(dialog, IDCANCEL);
        return 1;
      }
      return 0;
    // Opening a popup menu drops a bomb still waiting for the next resume.
    case WM_INITMENUPOPUP: gPlayState.bombPending = 0; return 0;
    default: return 0;
  }
}

void GameShowOptions() {
  const KLWindow activeBefore = plat::GetActiveWindow();
  KLRunDialog(kOptionsDialog, GameOptionsProc);
  KLReactivateAfterDialog(activeBefore);
}
