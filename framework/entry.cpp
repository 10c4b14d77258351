// The process entry: the application description, the main window, and the message loop.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "platform/plat_accel.h"
#include "platform/plat_init.h"
#include "platform/plat_window.h"

namespace {

void DumpFrameworkState(std::string& out) {
  char line[64];
  std::snprintf(line, sizeof line, "state=%u\nrequested=%u\n", gKLRunState.currentState, gKLRunState.requestedState);
  out += line;
}

}  // namespace

int KLMain(void* instance, void*, const char16_t*, int showCommand) {
  KLResetFramework();
  KLGetAppCallbacks().configure(&gKLApp);
  plat::AddDumpWriter(DumpFrameworkState);
  plat::SetStoreAtOnce(KLStoreAtOnce);
  const KLStatus status = KLCreateMainWindow(instance, showCommand);
  // The name-entry dialog's capitalising edit control needs no registration here: the
  // platform's dialogs provide it.
  if (status < 0) {
    KLReportStatus(status);
    KLStopApplication();
    return 0;
  }
  const plat::AcceleratorTable accelerators = plat::LoadAccelerators(gKLApp.acceleratorId);
  plat::Message message{};
  while (plat::GetMessage(message)) {
    if (!plat::TranslateAccelerator(message.window, accelerators, message)) plat::DispatchMessage(message);
    if (gKLContext.quitRequested && gKLContext.mainWindow && plat::IsWindow(gKLContext.mainWindow)) {
      plat::DestroyWindow(gKLContext.mainWindow);
    }
  }
  return static_cast<int>(message.wParam);
}
