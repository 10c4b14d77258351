// The window message record and window handles: all a layer needs to pass messages on.
#pragma once

#include <cstdint>

namespace plat {

using Window = uint32_t;  // 0 is no window

// What a pointer event is: the one kind from the backends' events through the window messages to
// the game's AppPenEvent. The values are those the game's callback has always received; Hover,
// a move with no button held (the desktop's mouse makes it, the phone's pen never did), is what
// the shell makes of a WM_MOUSEMOVE without MK_LBUTTON.
enum class PointerKind : int { Up = 0, Down = 1, Move = 2, Hover = 3 };

struct Message {
  Window window;
  uint32_t id;
  uint32_t wParam;
  int32_t lParam;
};

// A window procedure: the result of handling one message.
using WindowProc = int32_t (*)(Window window, uint32_t id, uint32_t wParam, int32_t lParam);

// Packs and unpacks the two 16-bit halves of a long parameter (pointer positions, sizes).
constexpr int32_t MakeLong(int lo, int hi) {
  return static_cast<int32_t>((static_cast<uint32_t>(hi & 0xFFFF) << 16) | static_cast<uint32_t>(lo & 0xFFFF));
}
constexpr uint16_t LoWord(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HiWord(uint32_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }

}  // namespace plat
