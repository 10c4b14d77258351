// The window's memory in the settings store, and the first size made from it. The values are
// text in a key of the platform's own ("Window"), readable in settings.txt:
//   "zoom" = "4"   "size" = "704x880"   "screen" = "176x220"   "fullscreen" = "0"
#include "platform/sdl/window_memory.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/plat_number.h"
#include "platform/plat_registry.h"
#include "platform/utf.h"

namespace plat {
namespace {

constexpr char16_t kKey[] = u"Window";
// A window larger than any display is a value that cannot be the window's.
constexpr int kLargestSide = 16384;

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// "WxH", each side from min to kLargestSide, written as Size writes it (no sign, no zeros in
// front), nothing else.
bool ParseSize(const std::string& text, int min, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::optional<int64_t> w = ParseInteger(std::string_view(text).substr(0, x), min, kLargestSide);
  const std::optional<int64_t> h = ParseInteger(std::string_view(text).substr(x + 1), min, kLargestSide);
  if (!w || !h || text != Size(static_cast<int>(*w), static_cast<int>(*h))) return false;
  *width = static_cast<int>(*w);
  *height = static_cast<int>(*h);
  return true;
}

// The stored text of a value; nullopt-like empty with *present false when not stored.
std::string Query(RegKey key, const char16_t* name, bool* present) {
  *present = false;
  uint32_t type = 0, size = 0;
  if (RegQueryValue(key, name, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  *present = true;
  std::vector<uint8_t> bytes(size);
  if (type != REG_SZ || size % 2 != 0 || size < 2 ||
      RegQueryValue(key, name, &type, bytes.data(), &size) != ERROR_SUCCESS)
    return "\x01";  // no text can be this: it is refused as damaged
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  if (!text.empty() && text.back() == u'\0') text.pop_back();
  return ToUtf8(text);
}

void Set(RegKey key, const char16_t* name, const std::string& text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : ToUtf16(text)) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  RegSetValue(key, name, REG_SZ, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void Damaged(const char16_t* name, const std::string& what) {
  RegNoteDamagedValue(std::u16string(kKey) + u"\\" + name, what);
}

}  // namespace

int ComfortableZoom(int screenW, int screenH, int usableW, int usableH) {
  if (usableW <= 0 || usableH <= 0) return 3;  // a display that cannot be asked: the phone at 3
  const int byHeight = usableH * 85 / 100 / std::max(1, screenH);
  const int byWidth = usableW * 85 / 100 / std::max(1, screenW);
  return std::clamp(std::min(byHeight, byWidth), 1, 16);
}

WindowPlan PlanWindow(int askedZoom, bool askedFullscreen, const WindowMemory& memory, int screenW, int screenH,
                      int usableW, int usableH) {
  WindowPlan plan{0, 0, askedFullscreen || memory.fullscreen, false, 0};
  const bool known = usableW > 0 && usableH > 0;
  // The largest zoom whose window fits the display at all.
  const int fits = known ? std::max(1, std::min(usableW / std::max(1, screenW), usableH / std::max(1, screenH))) : 16;
  if (askedZoom > 0) {
    plan.zoom = std::min(askedZoom, fits);
    plan.zoomLowered = plan.zoom < askedZoom;
  } else if (memory.width > 0 && memory.screenWidth == screenW && memory.screenHeight == screenH &&
             memory.width >= screenW && memory.height >= screenH &&
             (!known || (memory.width <= usableW && memory.height <= usableH))) {
    plan.width = memory.width;
    plan.height = memory.height;
    plan.zoom = std::max(1, std::min(memory.width / screenW, memory.height / screenH));
    return plan;
  } else if (memory.zoom > 0) {
    plan.zoom = std::min(memory.zoom, fits);
  } else {
    plan.zoom = std::min(ComfortableZoom(screenW, screenH, usableW, usableH), fits);
  }
  plan.width = screenW * plan.zoom;
  plan.height = screenH * plan.zoom;
  return plan;
}

WindowMemory LoadWindowMemory() {
  WindowMemory memory;
  RegKey key = 0;
  if (RegOpenKey(RegRoot::CurrentUser, kKey, &key) != ERROR_SUCCESS) return memory;
  bool present = false;
  const std::string zoom = Query(key, u"zoom", &present);
  if (present) {
    const std::optional<int64_t> value = ParseInteger(zoom, 1, 16);
    if (value && zoom == std::to_string(*value))
      memory.zoom = static_cast<int>(*value);
    else
      Damaged(u"zoom", "is not a zoom from 1 to 16");
  }
  const std::string screen = Query(key, u"screen", &present);
  if (present && !ParseSize(screen, 96, &memory.screenWidth, &memory.screenHeight))
    Damaged(u"screen", "is not a screen size WxH");
  const std::string size = Query(key, u"size", &present);
  if (present && !ParseSize(size, 1, &memory.width, &memory.height)) Damaged(u"size", "is not a window size WxH");
  const std::string fullscreen = Query(key, u"fullscreen", &present);
  if (present) {
    if (fullscreen == "0" || fullscreen == "1")
      memory.fullscreen = fullscreen == "1";
    else
      Damaged(u"fullscreen", "is not 0 or 1");
  }
  // Only reading: nothing changed, so closing writes nothing.
  RegCloseKey(key);
  return memory;
}

void StoreWindowMemory(const WindowMemory& memory) {
  if (memory == LoadWindowMemory()) return;
  RegKey key = 0;
  if (RegCreateKey(RegRoot::CurrentUser, kKey, &key) != ERROR_SUCCESS) return;
  if (memory.zoom > 0) Set(key, u"zoom", std::to_string(memory.zoom));
  if (memory.width > 0) Set(key, u"size", Size(memory.width, memory.height));
  if (memory.screenWidth > 0) Set(key, u"screen", Size(memory.screenWidth, memory.screenHeight));
  Set(key, u"fullscreen", memory.fullscreen ? "1" : "0");
  RegCloseKey(key);  // writes the store file; a failure is said by the store itself
}

void NoteWindow(WindowMemory* memory, bool fullscreen, bool maximized, int windowW, int windowH, int screenW,
                int screenH) {
  memory->fullscreen = fullscreen;
  if (fullscreen || maximized || windowW < screenW || windowH < screenH) return;
  memory->width = windowW;
  memory->height = windowH;
  memory->screenWidth = screenW;
  memory->screenHeight = screenH;
  memory->zoom = std::max(1, std::min(windowW / screenW, windowH / screenH));
}

}  // namespace plat
