// The soft-key menu bars of the main window and of dialogs, and the button operations that
// act on the whole table.
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "framework/kl_probes.h"
#include "framework/kl_window.h"
#include "platform/plat_menu.h"
#include "platform/plat_window.h"

namespace {

// The bars a button operation acts on: the table up to its first empty slot, else the
// current bar.
template <typename Action>
KLStatus ForEachBar(Action action) {
  bool any = false, ok = true;
  for (KLWindow bar : gKLApp.menuBars) {
    if (!bar) break;
    any = true;
    ok = action(bar) && ok;
  }
  if (!any && gKLContext.menuBar) ok = action(gKLContext.menuBar);
  return ok ? kKLOk : kKLFailed;
}

}  // namespace

KLStatus KLCreateMenuBars(int8_t count) {
  for (KLWindow& slot : gKLApp.menuBars) slot = 0;
  // The table has ten slots; a larger count cannot be held.
  const int n = count < kKLMenuBarSlots ? count : kKLMenuBarSlots;
  const uint32_t flags = KLIsAxiaDevice() ? plat::SHCMBF_HIDESIPBUTTON : 0;
  for (int i = 0; i < n; ++i) {
    const KLWindow bar =
        plat::CreateMenuBar(gKLContext.mainWindow, static_cast<uint16_t>(kKLFirstMenuBarId + i), flags);
    if (!bar) return kKLFailed;
    gKLApp.menuBars[i] = bar;
  }
  gKLContext.menuBar = gKLApp.menuBars[0];
  KLUpdateMenuBars();
  return kKLOk;
}

int KLShowMenuBar(uint16_t id) {
  // Only the table's ids name a bar; any other would reach past the table.
  const int slot = id - kKLFirstMenuBarId;
  if (slot < 0 || slot >= kKLMenuBarSlots) return 0;
  int result = 0;
  for (KLWindow bar : gKLApp.menuBars) {
    if (!bar) continue;
    result = plat::IsWindowVisible(bar) ? 1 : 0;
    plat::ShowWindow(bar, false);
  }
  gKLContext.menuBar = gKLApp.menuBars[slot];
  if (gKLContext.menuBar) {
    result = plat::IsWindowVisible(gKLContext.menuBar) ? 1 : 0;
    plat::ShowWindow(gKLContext.menuBar, true);
  }
  if (const KLWindow shown = KLFindThreadWindow(gKLContext.mainWindow)) {
    result = plat::IsWindowVisible(shown) ? 1 : 0;
    plat::ShowWindow(shown, true);
  }
  return result;
}

KLStatus KLCreateMenuBar(KLWindow window, int16_t id) {
  if (id < 0) return kKLFailed;
  const KLWindow bar = plat::CreateMenuBar(window, static_cast<uint16_t>(id), 0);
  if (!bar) return kKLFailed;
  gKLContext.menuBar = bar;
  return kKLOk;
}

KLWindow KLGetMenuBar() { return gKLContext.menuBar; }

KLStatus KLAddMenuBarBitmap(uint16_t bitmapId, int imageCount, int width, int height) {
  return ForEachBar(
      [&](KLWindow bar) { return plat::CommandBarAddBitmap(bar, bitmapId, imageCount, width, height) >= 0; });
}

KLStatus KLInsertMenuBarButton(int index, int image, uint16_t command) {
  return ForEachBar([&](KLWindow bar) { return plat::CommandBarInsertButton(bar, index, {image, command, false}); });
}

KLStatus KLInsertMenuBarSeparator(int index) {
  return ForEachBar([&](KLWindow bar) { return plat::CommandBarInsertButton(bar, index, {0, 0, true}); });
}

KLStatus KLSetMenuBarButtonImage(uint16_t command, int image) {
  return ForEachBar([&](KLWindow bar) {
    const bool changed = plat::CommandBarSetButtonImage(bar, command, image);
    plat::UpdateWindow(bar);
    return changed;
  });
}

KLStatus KLUpdateMenuBars() {
  return ForEachBar([](KLWindow bar) {
    plat::UpdateWindow(bar);
    return true;
  });
}
