// The main window: one per process (a running instance is brought to the front instead),
// its class, creation and closing.
#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "platform/plat_resources.h"
#include "platform/plat_window.h"

bool KLRegisterWindowClass(void*, const char16_t* className) {
  return plat::RegisterWindowClass(className, KLWindowProc, gKLApp.iconId);
}

bool KLActivateExistingInstance(const char16_t* className, const char16_t* title) {
  const KLWindow window = plat::FindWindow(className, title);
  if (!window) return false;
  plat::SetForegroundWindow(window);
  return true;
}

KLStatus KLCreateMainWindow(void* instance, int) {
  gKLContext.instance = instance;
  plat::LoadStringInto(gKLApp.classNameStringId, gKLContext.className, 128);
  plat::LoadStringInto(gKLApp.titleStringId, gKLContext.title, 128);
  plat::LoadStringInto(gKLApp.userKeyStringId, gKLContext.userKey, 512);
  plat::LoadStringInto(gKLApp.installKeyStringId, gKLContext.installKey, 512);
  if (KLActivateExistingInstance(gKLContext.className, gKLContext.title)) return kKLAlreadyRunning;
  KLRegisterWindowClass(instance, gKLContext.className);
  const KLWindow window = plat::CreateWindow(gKLContext.className, gKLContext.title, plat::WS_VISIBLE);
  if (!window) return kKLFailed;
  gKLContext.mainWindow = window;
  // A menu bar made at WM_CREATE would take the soft-key area; the platform keeps the client
  // area clear of it already, so the window keeps its size.
  const KLStatus status = KLStartApplication();
  if (status < 0) return status;
  plat::ShowWindow(window, true);
  plat::UpdateWindow(window);
  // The bar AppStart made current (or the initial one) is the one shown.
  if (gKLContext.menuBar && plat::IsWindow(gKLContext.menuBar)) plat::ShowWindow(gKLContext.menuBar, true);
  // A damaged settings file kept aside at start-up is told to the player once, here: one
  // who starts from the desktop never sees stderr.
  KLShowPlatformNotices();
  return kKLOk;
}

void* KLGetInstance() { return gKLContext.instance; }

KLWindow KLGetMainWindow() { return gKLContext.mainWindow; }

int32_t KLCloseMainWindow() { return plat::SendMessage(gKLContext.mainWindow, WM_CLOSE, 0, 0); }

KLWindow KLFindThreadWindow(KLWindow window) {
  // Every window of the platform belongs to the one user-interface thread; the topmost
  // visible one is the first the phone would find.
  if (!plat::IsWindow(window)) return 0;
  const KLWindow active = plat::GetActiveWindow();
  if (active && plat::IsWindowVisible(active)) return active;
  return plat::IsWindowVisible(window) ? window : 0;
}
