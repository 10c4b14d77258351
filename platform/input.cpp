// Input routing: which window a key, a character or the pointer goes to. A soft-key bar takes
// its keys, an open popup menu takes the pointer, a press on the bar below the client area
// becomes a soft key, and a press elsewhere captures the pointer for the window under it
// until the button is released.
#include <map>
#include <set>

#include "platform/internal/dialog_engine.h"
#include "platform/internal/recorder.h"
#include "platform/internal/soft_key_bar.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_menu.h"
#include "platform/plat_window.h"

namespace plat {
namespace detail {
namespace {

std::map<uint32_t, bool> gKeysDown;
Window gPointerCapture = 0;  // the window or bar that holds the pressed pointer
// Keys that were down when a dialog or alert closed: their repeats and release were meant for
// the closed window, and so is any character typed while one of them is still down.
std::set<uint32_t> gHeldBack;
bool gSpaceTyped = false;  // the Space key's press typed a space: its release types nothing

}  // namespace

void ResetInput() {
  gKeysDown.clear();
  gPointerCapture = 0;
  gHeldBack.clear();
  gSpaceTyped = false;
}

void HoldBackHeldKeys() {
  for (const auto& [key, down] : gKeysDown) {
    if (down) gHeldBack.insert(key);
  }
}

void ReleaseCaptureOf(Window window) {
  if (gPointerCapture == window) gPointerCapture = 0;
}

void PostKey(uint32_t virtualKey, bool down) {
  const InputEntry entry;
  if (entry.outermost()) RecordKey(virtualKey, down);
  const bool heldBack = gHeldBack.count(virtualKey) > 0;
  if (heldBack && !down) gHeldBack.erase(virtualKey);
  gKeysDown[virtualKey] = down;
  if (heldBack) return;
  if (virtualKey == VK_SPACE) {
    // Space types a space into a focused text box and is the centre press everywhere else;
    // its release goes where its press went.
    const bool types = down ? !OpenPopupBar() && FocusedTextBox() : gSpaceTyped;
    gSpaceTyped = down && types;
    if (types) {
      if (down) PostCharacter(u' ');
      return;
    }
    virtualKey = VK_RETURN;
  }
  Window target = GetFocus() ? GetFocus() : TopWindow();
  if (const Window bar = BarKeyTarget(virtualKey)) target = bar;
  if (target)
    PostMessage(target, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, down ? 1 : static_cast<int32_t>(0xC0000001u));
}

void PostCharacter(char16_t character) {
  const InputEntry entry;
  if (entry.outermost()) RecordCharacter(character);
  if (!gHeldBack.empty()) return;
  Window target = GetFocus() ? GetFocus() : TopWindow();
  if (const Window bar = BarCharTarget()) target = bar;
  if (target) PostMessage(target, WM_CHAR, character, 1);
}

void PostPointer(PointerKind kind, int deviceX, int deviceY) {
  const InputEntry entry;
  if (entry.outermost()) RecordPointer(kind, deviceX, deviceY);
  const ClientArea area = GetClientArea();
  const int x = deviceX - area.x, y = deviceY - area.y;
  // An open popup takes the pointer (device-screen coordinates) until the button is released.
  Window bar = IsBarWindow(gPointerCapture) ? gPointerCapture : OpenPopupBar();
  if (bar) {
    const bool down = kind == PointerKind::Down;
    const uint32_t id = down ? WM_LBUTTONDOWN : kind == PointerKind::Up ? WM_LBUTTONUP : WM_MOUSEMOVE;
    PostMessage(bar, id, down ? MK_LBUTTON : 0, MakeLong(deviceX, deviceY));
    gPointerCapture = kind == PointerKind::Up ? 0 : down ? bar : gPointerCapture;
    return;
  }
  if (kind == PointerKind::Down) {
    if (deviceY >= area.y + area.height) {
      // The soft-key bar: its halves are the two soft keys. A bar keeps the press until it
      // is released, so the window under it sees no release of a press it never had.
      PostKey(deviceX < area.width / 2 ? VK_F1 : VK_F2, true);
      PostKey(deviceX < area.width / 2 ? VK_F1 : VK_F2, false);
      gPointerCapture = ShownBarOf(TopWindow());
      return;
    }
    if (deviceY < area.y) return;
    gPointerCapture = TopWindow();
    if (gPointerCapture) PostMessage(gPointerCapture, WM_LBUTTONDOWN, MK_LBUTTON, MakeLong(x, y));
    return;
  }
  Window target = gPointerCapture ? gPointerCapture : TopWindow();
  if (!target) return;
  if (kind == PointerKind::Up) {
    PostMessage(target, WM_LBUTTONUP, 0, MakeLong(x, y));
    gPointerCapture = 0;
  } else {
    PostMessage(target, WM_MOUSEMOVE, gPointerCapture ? MK_LBUTTON : 0, MakeLong(x, y));
  }
}

}  // namespace detail

bool IsKeyDown(uint32_t virtualKey) {
  auto it = detail::gKeysDown.find(virtualKey);
  return it != detail::gKeysDown.end() && it->second;
}

}  // namespace plat
