// The main window's procedure: every message goes to the game first, then is handled here,
// then the sound service and the game's after-the-fact look at it.
#include "audio/sound.h"
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "framework/kl_window.h"
#include "gfx/screen.h"
#include "platform/plat_window.h"

namespace {

// Window coordinates into game coordinates through the screen record.
void MapPointer(int32_t lParam, int16_t* x, int16_t* y) {
  // The message packs x into the low 16 bits and y into the high 16.
  const uint16_t lo = plat::LoWord(static_cast<uint32_t>(lParam));
  const uint16_t hi = plat::HiWord(static_cast<uint32_t>(lParam));
  // The scale is fixed-point with 2048 as one: with originX 0 and scale 4096, window x 100 becomes
  // game x 50.
  if (gKLScreen.scaling) {
    *x = static_cast<int16_t>(((static_cast<int32_t>(lo) + gKLScreen.originX) * 2048) / gKLScreen.scale);
    *y = static_cast<int16_t>(((static_cast<int32_t>(hi) + gKLScreen.originY) * 2048) / gKLScreen.scale);
  } else {
    *x = static_cast<int16_t>(gKLScreen.originX + static_cast<int16_t>(lo));
    *y = static_cast<int16_t>(gKLScreen.originY + static_cast<int16_t>(hi));
  }
}

void PenEvent(KLPenKind kind, int32_t lParam) {
  int16_t x = 0, y = 0;
  MapPointer(lParam, &x, &y);
  KLGetAppCallbacks().penEvent(kind, x, y);
}

void StartTimerIfRunning() {
  // The interval of -1 set when no run state could be read leaves the timer off.
  if (gKLRunState.frameInterval > 0) plat::SetTimer(gKLContext.mainWindow, kKLFrameTimerId, kKLFrameTimerPeriodMs);
}

void Activate(KLWindow window, uint32_t kind, int32_t lParam) {
  // mainWindow is recorded in WM_CREATE; activation of another window using this procedure is
  // ignored.
  if (window != gKLContext.mainWindow) return;
  if (kind == WA_ACTIVE || kind == WA_CLICKACTIVE) {
    // The game hears of the activation only while frames are running; sound, focus and geometry
    // are restored either way.
    if (gKLRunState.frameInterval > 0) {
      StartTimerIfRunning();
      KLGetAppCallbacks().activate(1);
    }
    KLEnableSound(true);
    if (const KLWindow focus = KLFindThreadWindow(gKLContext.mainWindow)) plat::SetFocus(focus);
    KLCalculateScreenGeometry(0);
    return;
  }
  // Losing the foreground to one of our own dialogs or alerts changes nothing.
  const KLWindow other = static_cast<KLWindow>(lParam);
  // A zero handle skips this test and counts as leaving the application.
  if (other && plat::GetParent(other) == gKLContext.mainWindow) return;
  if (gKLRunState.frameInterval > 0) {
    // The game is told before its frame timer stops, the reverse of the order on activation.
    KLGetAppCallbacks().activate(0);
    plat::KillTimer(gKLContext.mainWindow, kKLFrameTimerId);
  }
  KLEnableSound(false);
}

}  // namespace

int32_t KLWindowProc(KLWindow window, uint32_t message, uint32_t wParam, int32_t lParam) {
  const KLMessage record{window, message, wParam, lParam};
  // A result of 1 means the game consumed the message: nothing below runs, not even the sound
  // service or postEvent.
  if (KLGetAppCallbacks().handleEvent(&record) == 1) return 0;
  switch (message) {
    case WM_CREATE:
      // Set before the menu bar is made and before any activation, since Activate and the timer
      // calls work on this handle.
      if (plat::GetWindowClassName(window) == gKLContext.className) gKLContext.mainWindow = window;
      if (gKLApp.initialMenuBarId > 0 && KLCreateMenuBar(window, gKLApp.initialMenuBarId) == kKLOk) {
        KLGetAppCallbacks().setupMenuBar(gKLContext.menuBar);
        KLUpdateMenuBars();
      }
      break;
    case WM_DESTROY:
      // The bar may be gone already, so it is checked before being destroyed; clearing the handle
      // keeps it from being used again.
      if (gKLContext.menuBar && plat::IsWindow(gKLContext.menuBar)) plat::DestroyWindow(gKLContext.menuBar);
      gKLContext.menuBar = 0;
      plat::PostQuitMessage(0);
      break;
    case WM_SIZE: {
      const int16_t width = static_cast<int16_t>(plat::LoWord(static_cast<uint32_t>(lParam)));
      const int16_t height = static_cast<int16_t>(plat::HiWord(static_cast<uint32_t>(lParam)));
      // A size equal to the recorded device size needs no new geometry or border.
      if (width != gKLScreen.deviceWidth || height != gKLScreen.deviceHeight) {
        KLCalculateScreenGeometry(0);
        KLDrawScreenBorder();
      }
      break;
    }
    case WM_ACTIVATE: Activate(window, plat::LoWord(wParam), lParam); break;
    case WM_SETFOCUS: KLCalculateScreenGeometry(0); break;
    case WM_KILLFOCUS: break;
    case WM_ENABLE:
      // Only enabling acts; while the window is disabled, the timer and sound are left as they
      // were.
      if (wParam) {
        StartTimerIfRunning();
        KLEnableSound(true);
      }
      break;
    case WM_PAINT:
      // Lifts the suspension that WM_INITMENUPOPUP put on the screen, before painting.
      KLSuspendScreen(false);
      KLPaint(window);
      break;
    case WM_CLOSE:
      // The stop runs while the window still exists, then the quit state is requested. Default
      // handling is not called, so this message does not itself destroy the window. A repeated
      // close is harmless to the stop, which returns early once its stopping flag is set.
      KLStopApplication();
      KLRequestState(kKLStateQuit);
      break;
    case WM_SETTINGCHANGE:
      // The desktop has no input panel, so the query of its size always fails; what is left
      // is the redraw.
      if (wParam == SPI_SETSIPINFO) KLRedrawScreen();
      // Direct returns like this one skip the sound service and postEvent at the end.
      return plat::DefWindowProc(window, message, wParam, lParam);
    case WM_CHAR:
    case WM_HOTKEY: KLGetAppCallbacks().keyEvent(plat::LoWord(wParam)); break;
    case WM_COMMAND:
      // Zero from the game means it did not take the command, which then gets default handling.
      if (KLGetAppCallbacks().menuCommand(plat::LoWord(wParam)) == 0)
        return plat::DefWindowProc(window, message, wParam, lParam);
      break;
    case WM_TIMER:
      if (!gKLContext.suspended) {
        const KLStatus status = KLFrameTick();
        // A failed frame's negative status becomes the procedure's result, bypassing the common
        // ending.
        if (status < 0) return status;
      }
      break;
    case WM_INITMENUPOPUP: KLSuspendScreen(true); break;
    // The same message is a drag while the left button is held and a hover otherwise.
    case WM_MOUSEMOVE: PenEvent((wParam & MK_LBUTTON) ? KLPenKind::Move : KLPenKind::Hover, lParam); break;
    case WM_LBUTTONDOWN: PenEvent(KLPenKind::Down, lParam); break;
    case WM_LBUTTONUP: PenEvent(KLPenKind::Up, lParam); break;
    default: return plat::DefWindowProc(window, message, wParam, lParam);
  }
  // Reached by the cases that break; the game sees the same record it was offered at the start,
  // after the handling has taken effect.
  KLServiceSound();
  KLGetAppCallbacks().postEvent(&record);
  return 0;
}
