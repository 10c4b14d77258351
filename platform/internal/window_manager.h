// Inside the platform layer: the window records, and the entry points by which the backends
// feed input into the message queue.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/plat_screen.h"
#include "platform/plat_types.h"

namespace plat::detail {

struct WindowRecord {
  Window handle = 0;
  std::u16string className;
  std::u16string title;
  Window owner = 0;
  WindowProc proc = nullptr;
  uint32_t style = 0;
  bool visible = false;
  bool needsPaint = false;
  uint64_t shownAt = 0;                // when ShowWindow last showed it: the latest shown bar is the one seen
  std::unique_ptr<PixelStore> client;  // the window's pixels in the client area of the screen
  DrawContext context{};
  std::u16string softKeyLeft;
  std::u16string softKeyRight;
};

WindowRecord* FindRecord(Window window);
// The topmost visible window: the one the player sees in the client area.
Window TopWindow();

// The client area of the device screen.
struct ClientArea {
  int x;
  int y;
  int width;
  int height;
};
ClientArea GetClientArea();
// After the device screen changed size: every window with a client area gets one of the new
// size, to be painted again, and hears of it by WM_SIZE.
void ResizeClientAreas();

// Input, posted to the window that should get it (platform/input.cpp). VK_SPACE types a
// space into a focused text box and is the centre press (VK_RETURN) elsewhere.
void PostKey(uint32_t virtualKey, bool down);
void PostCharacter(char16_t character);
// Device-screen coordinates.
void PostPointer(PointerKind kind, int deviceX, int deviceY);
// Forgets every key held and the pointer's capture (ResetWindows).
void ResetInput();
// A window going away no longer holds the pointer.
void ReleaseCaptureOf(Window window);

// Input from the backend is recorded where it enters; input that an entry point makes of
// other input (a press on the soft-key bar becoming a soft key) is not recorded again. Each
// entry point holds one of these while it runs.
inline int gInputDepth = 0;
struct InputEntry {
  InputEntry() { ++gInputDepth; }
  ~InputEntry() { --gInputDepth; }
  InputEntry(const InputEntry&) = delete;
  InputEntry& operator=(const InputEntry&) = delete;
  bool outermost() const { return gInputDepth == 1; }
};

// Backend entry points that are not routing: the close request, the application's focus and a
// redraw of everything.
void PostCloseRequest();  // WM_CLOSE to the first top-level window
void ApplicationFocus(bool focused);
// A dialog or alert closed: the keys still down stay with it until they are released.
void HoldBackHeldKeys();
void InvalidateAll();

// Soft-key labels shown while this window is on top.
void SetSoftKeys(Window window, std::u16string left, std::u16string right);

// Timers and the virtual clock.
std::optional<uint32_t> NextTimerDue();
void NotifyClockListeners(uint32_t now);
// Delivers, one at a time, what is pending now: posted messages, paints and due timers.
// Returns false when nothing was pending (a posted WM_QUIT stays queued).
bool DispatchOnePending();

// Drops every window, timer and queued message (platform stop, tests).
void ResetWindows();
// Called after the backend started, from its thread: the user-interface thread.
void BindUiThread();

}  // namespace plat::detail
