// Soft-key bars as the phone draws them: two labels in the soft-key area, the right key's
// popup menu opening upwards above it, driven by the arrows, Enter, Esc, the soft keys, the
// keypad digits or the pointer.
#include "platform/internal/soft_key_bar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "platform/internal/backend.h"
#include "platform/internal/device_chrome.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/script_hooks.h"
#include "platform/internal/ui_dump.h"
#include "platform/plat_menu.h"
#include "platform/plat_resources.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"
#include "platform/utf.h"

namespace plat {
namespace {

// Runs soft-key bars as child windows that turn keys, digits and pointer presses into WM_COMMAND
// messages for their owner. CreateMenuBar parses the bar's resources and files the result under
// its window handle; BarProc then routes input to the popup's handlers, which end in Choose or
// ClosePopup. One popup can be open at a time, and its state is shared by input, drawing, the
// script chooser and the dump. Drawing and hit testing both take their geometry from Layout.
// Messages sent to an owner run its code at once and may destroy the bar, so what is needed
// afterwards is copied or looked up again.
constexpr char16_t kBarClass[] = u"#softkeys";
constexpr char16_t kSelectLabel[] = u"Select";
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 7;
constexpr int kPopupPadding = 2;
constexpr int kNumberColumn = 15;

struct Popup {
  // 0 means that no popup is open; the rest of the code tests this field for it.
  Window bar = 0;
  int highlight = -1;  // index into the bar's popup items
};

// Entries are added by CreateMenuBar and erased on WM_DESTROY. A map keeps its elements in place,
// so a pointer from Info stays good while other bars come and go, but not past the erasure of its
// own.
struct Bars {
  std::map<Window, MenuBarInfo> info;
  Popup popup;
};

Bars& bars() {
  static Bars b;
  return b;
}

void Changed() {
  if (detail::Backend* b = detail::CurrentBackend()) b->ScreenChanged();
}

// "left 5093 1800" or "right 5095 1851 popup".
bool ParseBar(std::string_view text, MenuBarInfo& info) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string side, option;
    unsigned label = 0, command = 0;
    if (!(words >> side)) continue;
    // Read as wider numbers and checked before they are narrowed, so 70000 is refused instead of
    // wrapping to 4464.
    if (!(words >> label >> command) || label > 65535 || command > 65535) return false;
    SoftKey key{true, std::u16string(LoadString(static_cast<uint16_t>(label))), static_cast<uint16_t>(command), false};
    if (words >> option) {
      if (option != "popup") return false;
      key.popup = true;
    }
    // A second line for the same side replaces the first. After a failure `info` may be half
    // filled, and the caller drops it.
    if (side == "left")
      info.left = key;
    else if (side == "right")
      info.right = key;
    else
      return false;
  }
  return info.left.present || info.right.present;
}

// "\"Sound Settings\" 1854" or "separator".
bool ParseMenu(std::string_view text, std::vector<MenuItem>& items) {
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (line.rfind("separator", 0) == 0) {
      // Command 0 marks a separator everywhere below, which is why an item with command 0 is
      // refused further down.
      items.push_back({u"", 0});
      continue;
    }
    const size_t open = line.find('"');
    // With no quote in the line, `open + 1` wraps to 0 and this search fails too, so the next
    // check refuses the line. For "Sound Settings" 1854 the quotes are at 0 and 15, and the label
    // is the 14 characters between.
    const size_t close = line.find('"', open + 1);
    if (open != 0 || close == std::string::npos) return false;
    unsigned command = 0;
    std::istringstream rest(line.substr(close + 1));
    if (!(rest >> command) || command == 0 || command > 65535) return false;
    items.push_back({ToUtf16(line.substr(1, close - 1)), static_cast<uint16_t>(command)});
  }
  return !items.empty();
}

// Gives nullptr for 0, for a window that is not a bar and for a bar already destroyed, so callers
// can pass a handle they merely remembered.
MenuBarInfo* Info(Window bar) {
  auto it = bars().info.find(bar);
  return it == bars().info.end() ? nullptr : &it->second;
}

// Where the popup's box and items lie on the device screen.
struct PopupLayout {
  int x, y, width, height;
  std::vector<int> itemTop;  // device-screen y of each item
};

// Sizes the box from its items and sets it in the lower right corner of the client area. Three
// items and a separator make 4 + 3 * 17 + 7 = 62 pixels of height; a widest label of 80 makes 80 +
// 15 + 14 = 109 of width, which in an area 240 wide from x = 0 starts at 129.
PopupLayout Layout(const MenuBarInfo& info, const detail::ClientArea& area) {
  const Font* font = detail::ChromeFont(false);
  int widest = 0, height = 2 * kPopupPadding;
  for (const MenuItem& item : info.popup) {
    if (item.command) widest = std::max(widest, font ? MeasureText(font, item.label).width : 0);
    height += item.command ? kItemHeight : kSeparatorHeight;
  }
  PopupLayout l;
  // The clamp needs its upper bound to be no less than 96, so the client area must be at least 100
  // pixels wide.
  l.width = std::clamp(widest + kNumberColumn + 14, 96, area.width - 4);
  l.height = std::min(height, area.height - 2);
  l.x = area.x + area.width - l.width - 2;
  l.y = area.y + area.height - l.height - 1;
  int y = l.y + kPopupPadding;
  for (const MenuItem& item : info.popup) {
    l.itemTop.push_back(y);
    y += item.command ? kItemHeight : kSeparatorHeight;
  }
  return l;
}

// The digit shown before the nth choosable item (1 … 9), 0 past the ninth.
int ItemNumber(const MenuBarInfo& info, size_t index) {
  // Counts the choosable items up to `index`, so item, separator, item are numbered 1 and 2. A
  // separator's own index yields the number of the item before it; callers therefore test the
  // command first.
  int n = 0;
  for (size_t i = 0; i <= index && i < info.popup.size(); ++i) {
    if (info.popup[i].command) ++n;
  }
  return n <= 9 ? n : 0;
}

// Takes down the open popup and, with `notify`, tells the owner that the menu loop is over. A
// caller must not use an earlier MenuBarInfo pointer after a notifying call.
void ClosePopup(bool notify) {
  Popup& p = bars().popup;
  const Window bar = p.bar;
  // The state is cleared before the owner is told, so its handler already finds no popup open and
  // may open another.
  p = Popup{};
  detail::SetScriptMenuChooser(nullptr);
  Changed();
  const MenuBarInfo* info = Info(bar);
  if (notify && info && IsWindow(info->owner)) SendMessage(info->owner, WM_EXITMENULOOP, 0, 0);
}

// Closes the popup and hands the item's command to the owner. A separator or an index outside the
// list does nothing, which covers a highlight of -1 too: cast to size_t it is larger than the
// list.
void Choose(Window bar, size_t index) {
  const MenuBarInfo* info = Info(bar);
  if (!info || index >= info->popup.size() || info->popup[index].command == 0) return;
  // Copied out first, because closing sends a message whose handler may destroy the bar and its
  // info.
  const uint16_t command = info->popup[index].command;
  const Window owner = info->owner;
  ClosePopup(true);
  // The exit message is sent and this one posted, so the owner has left the menu loop before it
  // handles the command.
  PostMessage(owner, WM_COMMAND, command, 0);
}

void OpenPopup(Window bar) {
  MenuBarInfo* info = Info(bar);
  // While a popup is open, a second one is refused, whichever bar it belongs to.
  if (!info || info->popup.empty() || bars().popup.bar) return;
  // The owner hears of it first, as the menu loop starts (the game pauses on it).
  SendMessage(info->owner, WM_INITMENUPOPUP, 0, 0);
  // The owner's handler may have destroyed the bar, and then `info` points at nothing.
  if (!IsWindow(bar)) return;
  // The highlight starts on the first choosable item. With separators alone it ends up equal to
  // the list's size, which Choose refuses.
  int first = 0;
  while (first < static_cast<int>(info->popup.size()) && info->popup[first].command == 0) ++first;
  bars().popup = Popup{bar, first};
  // The chooser keeps the handle, not `info`, and looks the bar up at each call. A command that is
  // not offered is answered with a reason listing those that are.
  detail::SetScriptMenuChooser([bar](uint16_t command, std::string* reason) {
    const MenuBarInfo* open = Info(bar);
    if (!open) return false;
    std::string offered;
    for (size_t i = 0; i < open->popup.size(); ++i) {
      if (open->popup[i].command == command) {
        Choose(bar, i);
        return true;
      }
      if (open->popup[i].command) offered += " " + std::to_string(open->popup[i].command);
    }
    *reason = "command " + std::to_string(command) + " is not in the open popup (it offers" + offered + ")";
    return false;
  });
  Changed();
}

void MoveHighlight(const MenuBarInfo& info, int step) {
  const int n = static_cast<int>(info.popup.size());
  int h = bars().popup.highlight;
  for (int tries = 0; tries < n; ++tries) {
    // Adding `n` keeps the sum from going negative: from item 0 of 4, a step of -1 gives 3 % 4 =
    // 3. The loop skips separators and gives up after one full round.
    h = (h + step + n) % n;
    if (info.popup[h].command) break;
  }
  bars().popup.highlight = h;
  Changed();
}

void PressKey(Window bar, const SoftKey& key) {
  if (!key.present) return;
  if (key.popup) {
    OpenPopup(bar);
    return;
  }
  if (const MenuBarInfo* info = Info(bar)) PostMessage(info->owner, WM_COMMAND, key.command, 0);
}

void KeyDown(Window bar, uint32_t key) {
  MenuBarInfo* info = Info(bar);
  if (!info) return;
  // With this bar's popup closed, only the two soft keys mean anything here. While it is open they
  // change roles: the left chooses the highlighted item and the right closes the popup.
  if (bars().popup.bar != bar) {
    if (key == VK_F1) PressKey(bar, info->left);
    if (key == VK_F2) PressKey(bar, info->right);
    return;
  }
  switch (key) {
    case VK_UP: MoveHighlight(*info, -1); break;
    case VK_DOWN: MoveHighlight(*info, 1); break;
    case VK_RETURN:
    case VK_F1: Choose(bar, static_cast<size_t>(bars().popup.highlight)); break;
    case VK_ESCAPE:
    case VK_BACK:
    case VK_F2: ClosePopup(true); break;
    default: break;
  }
}

void Character(Window bar, char16_t c) {
  const MenuBarInfo* info = Info(bar);
  // Digits count only while this bar's popup is open. They are compared with ItemNumber, the same
  // number that is drawn, so the tenth item and later ones cannot be reached this way.
  if (!info || bars().popup.bar != bar || c < u'1' || c > u'9') return;
  for (size_t i = 0; i < info->popup.size(); ++i) {
    if (info->popup[i].command && ItemNumber(*info, i) == c - u'0') {
      Choose(bar, i);
      return;
    }
  }
}

// The item under a device-screen point, or -1.
int ItemAt(const MenuBarInfo& info, int x, int y) {
  // Uses the layout that DrawPopup draws from, so a hit agrees with what is on the screen.
  // Separators and the padding give -1.
  const PopupLayout l = Layout(info, detail::GetClientArea());
  if (x < l.x || x >= l.x + l.width) return -1;
  for (size_t i = 0; i < info.popup.size(); ++i) {
    const int h = info.popup[i].command ? kItemHeight : kSeparatorHeight;
    if (info.popup[i].command && y >= l.itemTop[i] && y < l.itemTop[i] + h) return static_cast<int>(i);
  }
  return -1;
}

void Pointer(Window bar, uint32_t message, int x, int y) {
  const MenuBarInfo* info = Info(bar);
  if (!info) return;
  const detail::ClientArea area = detail::GetClientArea();
  // The soft keys lie directly below the client area, so the y coordinate alone tells them apart.
  const bool inSoftKeys = y >= area.y + area.height;
  if (bars().popup.bar != bar) return;
  const int item = ItemAt(*info, x, y);
  // Moving off the items leaves the last highlight in place, so that the left soft key still has
  // something to choose.
  if (message == WM_MOUSEMOVE) {
    if (item >= 0 && item != bars().popup.highlight) {
      bars().popup.highlight = item;
      Changed();
    }
  } else if (message == WM_LBUTTONDOWN) {
    // A press on an item chooses it, and one on the left soft key chooses the highlighted item.
    // Any other press closes the popup, including one on a separator or on the right key that
    // opened it.
    if (item >= 0)
      Choose(bar, static_cast<size_t>(item));
    else if (inSoftKeys && x < area.width / 2)
      Choose(bar, static_cast<size_t>(bars().popup.highlight));
    else
      ClosePopup(true);
  }
}

int32_t BarProc(Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  switch (id) {
    case WM_KEYDOWN: KeyDown(window, wParam); return 0;
    case WM_CHAR: Character(window, static_cast<char16_t>(wParam)); return 0;
    case WM_COMMAND:
      // An accelerator pressed while the popup is open: the menu closes and its owner acts.
      if (const MenuBarInfo* info = Info(window)) {
        // Copied before the close, whose message may lead to the bar's destruction. With no popup
        // open the command is simply passed on.
        const Window owner = info->owner;
        if (bars().popup.bar == window) ClosePopup(true);
        PostMessage(owner, WM_COMMAND, wParam, lParam);
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
      // Each half is read as signed, so a pointer left of or above the screen stays negative:
      // 0xFFFF is -1, not 65535.
      Pointer(window, id, static_cast<int16_t>(LoWord(static_cast<uint32_t>(lParam))),
              static_cast<int16_t>(HiWord(static_cast<uint32_t>(lParam))));
      return 0;
    case WM_DESTROY:
      // The popup goes before its entry is erased, and without WM_EXITMENULOOP to the owner.
      if (bars().popup.bar == window) ClosePopup(false);
      bars().info.erase(window);
      return 0;
    default: return DefWindowProc(window, id, wParam, lParam);
  }
}

// Painted from back to front: shadow, frame, face, then the items. Nothing is drawn unless both
// fonts are there.
void DrawPopup(PixelStore& s, const MenuBarInfo& info, const detail::ClientArea& area, int highlight) {
  const Font* font = detail::ChromeFont(false);
  const Font* bold = detail::ChromeFont(true);
  if (!font || !bold) return;
  const PopupLayout l = Layout(info, area);
  // Shadow, frame, face.
  detail::FillStoreRect(s, l.x - 2, l.y + 2, 2, l.height, Rgb565(70, 70, 80));
  detail::FillStoreRect(s, l.x, l.y - 1, l.width + 1, l.height + 2, Rgb565(24, 48, 104));
  detail::FillStoreRect(s, l.x + 1, l.y, l.width - 1, l.height, Rgb565(250, 251, 255));
  const ClipRect clip{l.x + 1, l.y, l.width - 2, l.height};
  for (size_t i = 0; i < info.popup.size(); ++i) {
    const MenuItem& item = info.popup[i];
    const int top = l.itemTop[i];
    if (item.command == 0) {
      detail::FillStoreRect(s, l.x + 5, top + kSeparatorHeight / 2, l.width - 10, 1, Rgb565(176, 184, 204));
      continue;
    }
    const bool lit = static_cast<int>(i) == highlight;
    if (lit) {
      // One line at a time, darkening downwards from (48, 96, 200) to (32, 64, 152) at the item's
      // 17th line.
      for (int y = 0; y < kItemHeight; ++y) {
        detail::FillStoreRect(s, l.x + 2, top + y, l.width - 3, 1, Rgb565(48 - y, 96 - y * 2, 200 - y * 3));
      }
    }
    const int textY = top + (kItemHeight - FontCellHeight(font)) / 2;
    // Past the ninth item the number is 0 and no digit is drawn; the label keeps its column all
    // the same.
    if (const int n = ItemNumber(info, i)) {
      const char16_t digit[2] = {static_cast<char16_t>(u'0' + n), 0};
      DrawText(s, bold, lit ? Rgb565(200, 220, 255) : Rgb565(110, 120, 150), l.x + 5, textY, digit, &clip);
    }
    DrawText(s, font, lit ? Rgb565(255, 255, 255) : Rgb565(0, 0, 0), l.x + 5 + kNumberColumn, textY, item.label, &clip);
  }
}

}  // namespace

namespace detail {

bool IsBarWindow(Window window) { return Info(window) != nullptr; }

// Of the visible bars a window owns, finds the one shown last; 0 when it has none.
Window ShownBarOf(Window window) {
  if (!window) return 0;
  Window shown = 0;
  uint64_t latest = 0;
  for (const auto& [bar, info] : bars().info) {
    const WindowRecord* r = FindRecord(bar);
    // On equal times the later entry in handle order wins, and the `>=` also lets a bar with time
    // 0 be found.
    if (info.owner == window && r && r->visible && r->shownAt >= latest) {
      shown = bar;
      latest = r->shownAt;
    }
  }
  return shown;
}

// An open popup takes every key. Otherwise just the two soft keys go to a bar, that of the top
// window, and 0 says that no bar wants the key.
Window BarKeyTarget(uint32_t virtualKey) {
  if (bars().popup.bar) return bars().popup.bar;
  if (virtualKey != VK_F1 && virtualKey != VK_F2) return 0;
  return ShownBarOf(TopWindow());
}

Window BarCharTarget() { return bars().popup.bar; }

// A shown bar's labels take the place of the window's own soft-key texts, which are used when
// there is no bar.
void DrawSoftKeyArea(PixelStore& screen, const ClientArea& area, const WindowRecord* top) {
  const int barTop = area.y + area.height;
  const MenuBarInfo* info = top ? Info(ShownBarOf(top->handle)) : nullptr;
  if (!info) {
    DrawSoftKeyBar(screen, barTop, top ? top->softKeyLeft : u"", top ? top->softKeyRight : u"");
    return;
  }
  // Compared by entry, so a popup that belongs to another window's bar does not light this one.
  const bool open = bars().popup.bar && Info(bars().popup.bar) == info;
  // While the popup is open the left key chooses the highlighted item, and its label says so.
  const std::u16string_view left = open ? std::u16string_view(kSelectLabel) : std::u16string_view(info->left.label);
  DrawSoftKeyBar(screen, barTop, left, info->right.label);
  const Font* font = ChromeFont(true);
  if (!open || !font) return;
  // The right key stays pressed, lit in the popup's blue, while its popup is open.
  const int half = screen.width() / 2 + 1;
  const int h = screen.height() - barTop - 1;
  for (int y = 0; y < h; ++y) {
    FillStoreRect(screen, half, barTop + 1 + y, screen.width() - half, 1, Rgb565(48 - y, 96 - y * 2, 200 - y * 3));
  }
  const int width = MeasureText(font, info->right.label).width;
  const ClipRect clip{half, barTop, screen.width() - half, h + 1};
  // The blue has just covered the label drawn with the bar, so it is drawn again in white, ending
  // 6 pixels from the right edge.
  DrawText(screen, font, Rgb565(255, 255, 255), screen.width() - 6 - width, barTop + (h + 1 - FontCellHeight(font)) / 2,
           info->right.label, &clip);
}

void DrawOpenPopup(PixelStore& screen, const ClientArea& area) {
  const Popup& p = bars().popup;
  if (const MenuBarInfo* info = Info(p.bar)) DrawPopup(screen, *info, area, p.highlight);
}

void CloseOpenPopup() {
  if (bars().popup.bar) ClosePopup(true);
}

void AppendPopupDump(std::string& out) {
  const Popup& p = bars().popup;
  const MenuBarInfo* info = Info(p.bar);
  if (!info) return;
  out += "popup=" + std::to_string(info->id) + "\n";
  // The highlight can lie outside the list, as when it holds separators alone; it is then reported
  // as 0.
  const bool lit = p.highlight >= 0 && p.highlight < static_cast<int>(info->popup.size());
  out += "popup.highlight=" + std::to_string(lit ? info->popup[p.highlight].command : 0) + "\n";
  std::string items;
  for (const MenuItem& item : info->popup) {
    if (!items.empty()) items += ",";
    // Gives a line such as "1854 Sound Settings,-,1860 Help", with "-" for a separator.
    items += item.command ? std::to_string(item.command) + " " + ToUtf8(item.label) : "-";
  }
  out += "popup.items=" + items + "\n";
}

// The item's row at the popup's full width, in device-screen pixels; nothing when no popup is open
// or it does not offer the command.
std::optional<ClientArea> OpenPopupItemRect(uint32_t command) {
  const MenuBarInfo* info = Info(bars().popup.bar);
  if (!info) return std::nullopt;
  const PopupLayout l = Layout(*info, GetClientArea());
  for (size_t i = 0; i < info->popup.size(); ++i) {
    if (info->popup[i].command == command) return ClientArea{l.x, l.itemTop[i], l.width, kItemHeight};
  }
  return std::nullopt;
}

// Forgets the bars and the popup without a message to any owner and without destroying windows.
// The chooser goes too, as it refers to a popup that is no longer open.
void ResetBars() {
  bars() = Bars{};
  SetScriptMenuChooser(nullptr);
}

}  // namespace detail

// Both resources share the bar's id, and MENU is read only when one of the keys opens a popup.
// They are parsed before the window is made, so a failure there returns 0 with nothing to undo.
Window CreateMenuBar(Window owner, uint16_t id, uint32_t) {
  if (!IsWindow(owner) || detail::IsBarWindow(owner)) return 0;
  MenuBarInfo info;
  info.id = id;
  info.owner = owner;
  const std::span<const uint8_t> bar = FindResource("SOFTKEYS", id);
  if (bar.empty() || !ParseBar({reinterpret_cast<const char*>(bar.data()), bar.size()}, info)) return 0;
  if (info.left.popup || info.right.popup) {
    const std::span<const uint8_t> menu = FindResource("MENU", id);
    if (menu.empty() || !ParseMenu({reinterpret_cast<const char*>(menu.data()), menu.size()}, info.popup)) return 0;
  }
  // Registered at every use: stopping the platform forgets every class.
  RegisterWindowClass(kBarClass, BarProc);
  const Window window = CreateWindow(kBarClass, u"", WS_CHILD, owner);
  if (!window) return 0;
  // Messages that arrive while the window is being created find no entry and are passed over; the
  // entry must be in place before the bar is shown.
  bars().info[window] = std::move(info);
  ShowWindow(window, true);
  return window;
}

// The pointer holds until the bar is destroyed or ResetBars runs.
const MenuBarInfo* GetMenuBarInfo(Window bar) { return Info(bar); }

int CommandBarAddBitmap(Window bar, uint16_t, int imageCount, int, int) {
  MenuBarInfo* info = Info(bar);
  if (!info || imageCount < 0) return -1;
  // Only the count is kept. The result is the index of the first new image: adding 4 and then 3
  // returns 0 and then 4.
  const int first = info->bitmapImages;
  info->bitmapImages += imageCount;
  return first;
}

bool CommandBarInsertButton(Window bar, int index, const BarButton& button) {
  MenuBarInfo* info = Info(bar);
  if (!info || index < 0) return false;
  // An index past the end appends the button; a negative one was refused above.
  const size_t at = std::min(static_cast<size_t>(index), info->buttons.size());
  info->buttons.insert(info->buttons.begin() + static_cast<std::ptrdiff_t>(at), button);
  return true;
}

bool CommandBarSetButtonImage(Window bar, uint16_t command, int image) {
  MenuBarInfo* info = Info(bar);
  if (!info) return false;
  for (BarButton& b : info->buttons) {
    // Only the first button with the command is changed, and separators are passed over whatever
    // command they carry.
    if (!b.separator && b.command == command) {
      b.image = image;
      return true;
    }
  }
  return false;
}

Window OpenPopupBar() { return bars().popup.bar; }

}  // namespace plat
