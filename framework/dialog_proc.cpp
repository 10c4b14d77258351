// The generic modal dialog procedure and the helpers of full-screen and centred dialogs.
#include "audio/sound.h"
#include "framework/kl_app.h"
#include "framework/kl_dialog.h"
#include "framework/kl_menubar.h"
#include "platform/plat_dialog.h"
#include "platform/plat_window.h"

// Gives modal dialogs their shared behaviour. KLShowDialog goes through KLRunDialog with
// KLDialogProc, which centres the window, ends on OK or Cancel and hands focus changes to
// KLDialogFocusSound; other procedures can call the same helpers. The main window in gKLContext
// owns the dialogs and is where activation falls back to.
void KLCentreDialog(KLWindow dialog) {
  const plat::Rect rect = plat::GetWindowRect(dialog);
  const plat::Size parent = plat::GetClientSize(plat::GetParent(dialog));
  // A dialog 200 wide over a parent 176 wide gives x = -12, which becomes 0 below, so its left
  // edge stays in view.
  const int x = (parent.width - rect.width) / 2;
  const int y = (parent.height - rect.height) / 2;
  plat::MoveWindow(dialog, {x > 0 ? x : 0, y > 0 ? y : 0, rect.width, rect.height});
}

KLStatus KLInitFullScreenDialog(KLWindow dialog, int16_t barId) {
  plat::InitDialogFullScreen(dialog);
  return KLCreateMenuBar(dialog, barId);
}

void KLDialogFocusSound(uint32_t message, uint32_t wParam) {
  if (message == WM_SETFOCUS && gKLContext.mainWindow && plat::IsWindow(gKLContext.mainWindow)) KLEnableSound(1);
  if (message == WM_KILLFOCUS && static_cast<KLWindow>(wParam) != gKLContext.mainWindow) KLEnableSound(0);
}

int32_t KLDialogProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t) {
  switch (message) {
    case WM_INITDIALOG:
      // The desktop has no platform Done button to hide: the soft keys are the only way out.
      KLCentreDialog(dialog);
      return 1;
    case WM_COMMAND:
      if (plat::LoWord(wParam) == IDOK || plat::LoWord(wParam) == IDCANCEL) {
        // The button's id becomes the end code, which is how the caller of KLShowDialog tells OK
        // from Cancel.
        plat::EndDialog(dialog, plat::LoWord(wParam));
        return 1;
      }
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: KLDialogFocusSound(message, wParam); return 0;
    default: return 0;
  }
}

int KLShowDialog(uint16_t templateId) { return KLRunDialog(templateId, KLDialogProc); }

int KLRunDialog(uint16_t templateId, int32_t (*procedure)(KLWindow, uint32_t, uint32_t, int32_t), void* data) {
  return plat::DialogBox(templateId, gKLContext.mainWindow, procedure, data);
}

void KLReactivateAfterDialog(KLWindow activeBefore) {
  // If the earlier window was closed or hidden meanwhile, these tests fail and the main window is
  // activated instead.
  const bool overAnother =
      activeBefore != gKLContext.mainWindow && plat::IsDialog(activeBefore) && plat::IsWindowVisible(activeBefore);
  plat::SetActiveWindow(overAnother ? activeBefore : gKLContext.mainWindow);
}
