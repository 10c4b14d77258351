// Soft-key bars: a left and a right key drawn in the soft-key area of the device screen, each
// sending a command to the bar's owner or opening a popup menu above the right key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat_types.h"

namespace plat {

// Creation flag: leave out the input-panel button (the desktop never shows one).
inline constexpr uint32_t SHCMBF_HIDESIPBUTTON = 0x0004;

struct SoftKey {
  bool present = false;
  std::u16string label;
  uint16_t command = 0;
  bool popup = false;  // opens the bar's popup menu instead of sending the command
};

struct MenuItem {
  std::u16string label;
  uint16_t command = 0;  // 0: a separator
};

// A button of the command-bar interface. Soft-key bars keep them but have no room to draw
// them; the phones whose bars hold image buttons do.
struct BarButton {
  int image = 0;
  uint16_t command = 0;
  bool separator = false;
};

struct MenuBarInfo {
  uint16_t id = 0;
  Window owner = 0;
  SoftKey left;
  SoftKey right;
  std::vector<MenuItem> popup;
  std::vector<BarButton> buttons;
  int bitmapImages = 0;  // images added by CommandBarAddBitmap
};

// Creates the bar of resource "SOFTKEYS" id (its popup is the "MENU" of the same id) for the
// owner, and shows it. 0 when the owner is no window or the resource is missing or damaged.
// The bar is a child window of its owner: ShowWindow, IsWindow and DestroyWindow act on it,
// and it goes when its owner goes. Commands are posted to the owner as WM_COMMAND; opening
// the popup sends WM_INITMENUPOPUP to the owner and closing it WM_EXITMENULOOP.
Window CreateMenuBar(Window owner, uint16_t id, uint32_t flags);
// The bar's keys and popup; null for a window that is no bar.
const MenuBarInfo* GetMenuBarInfo(Window bar);

// The command-bar button operations (TB_INSERTBUTTON and its kin): false (or -1) for a window
// that is no bar; an index past the end appends.
int CommandBarAddBitmap(Window bar, uint16_t bitmapId, int imageCount, int width, int height);
bool CommandBarInsertButton(Window bar, int index, const BarButton& button);
bool CommandBarSetButtonImage(Window bar, uint16_t command, int image);

// The bar whose popup is open, or 0.
Window OpenPopupBar();

}  // namespace plat
