// Windows, the message queue and timers of the platform layer. One user-interface thread
// owns all of it; only PostMessage may be called from other threads (the wave output's).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/plat_types.h"

namespace plat {

// Window classes are names bound to a procedure, and optionally to an ICON resource:
// the desktop shows it for the program while a top-level window of the class is open.
bool RegisterWindowClass(std::u16string_view className, WindowProc proc, uint16_t iconId = 0);

inline constexpr uint32_t WS_VISIBLE = 0x10000000;
// A child window lives inside its owner (soft-key bars): it is never on top, never active,
// has no client area of its own and is destroyed with its owner.
inline constexpr uint32_t WS_CHILD = 0x40000000;
// The window's own title is shown in the title bar (dialogs with a title); without it the
// title bar names the application.
inline constexpr uint32_t WS_CAPTION = 0x00C00000;

// Creates a window of a registered class. A top-level window (no parent) fills the client
// area of the device screen, between the title bar and the soft-key bar; so does a window
// owned by another (dialogs, alerts), drawn over its owner. WM_CREATE is sent before this
// returns, then WM_SIZE with the client size; with WS_VISIBLE the window is then shown and
// activated. Returns 0 when the class is unknown or WM_CREATE returned -1.
Window CreateWindow(std::u16string_view className, std::u16string_view title, uint32_t style, Window owner = 0);
bool DestroyWindow(Window window);  // sends WM_DESTROY; the handle is invalid afterwards
bool IsWindow(Window window);
std::u16string GetWindowClassName(Window window);
std::u16string GetWindowTitle(Window window);
Window GetParent(Window window);
void ShowWindow(Window window, bool visible);
bool IsWindowVisible(Window window);
void SetFocus(Window window);
Window GetFocus();
// The window that has the foreground; activating a window sends WM_ACTIVATE to the one
// that loses it (kind WA_INACTIVE, other window in lParam) and to the one that gains it.
void SetActiveWindow(Window window);
Window GetActiveWindow();
// Client size of a window in device pixels.
struct Size {
  int width;
  int height;
};
Size GetClientSize(Window window);

// Finds a window by class and title: in this process first, then a running instance of the
// program that shares this one's settings directory. A window of another process is
// reported as kRemoteWindow; SetForegroundWindow on it asks that process to raise itself.
inline constexpr Window kRemoteWindow = 0xFFFFFFFFu;
Window FindWindow(std::u16string_view className, std::u16string_view title);
bool SetForegroundWindow(Window window);

// The queue.
bool PostMessage(Window window, uint32_t id, uint32_t wParam, int32_t lParam);
int32_t SendMessage(Window window, uint32_t id, uint32_t wParam, int32_t lParam);
// Waits for the next message; false when it is WM_QUIT (whose wParam is the exit code).
bool GetMessage(Message& message);
// Like GetMessage without waiting: false when nothing is pending.
bool PeekMessage(Message& message);
int32_t DispatchMessage(const Message& message);
int32_t DefWindowProc(Window window, uint32_t id, uint32_t wParam, int32_t lParam);
void PostQuitMessage(int exitCode);

// Timers post WM_TIMER (wParam = timer id) at their period while the queue is otherwise empty;
// a late timer fires once, never in bursts. SetTimer on a running id restarts it.
uint32_t SetTimer(Window window, uint32_t id, uint32_t periodMs);
bool KillTimer(Window window, uint32_t id);

// Milliseconds of the backend's clock (the virtual clock when headless).
uint32_t GetTickCount();
// Blocks the calling thread; headless, the virtual clock moves on and no message is delivered.
void Sleep(uint32_t ms);

// Keys held down now (VK_CONTROL for the accelerators).
bool IsKeyDown(uint32_t virtualKey);

// Marks a window for painting: WM_PAINT is delivered when the queue is otherwise empty.
void InvalidateWindow(Window window);
void UpdateWindow(Window window);  // sends WM_PAINT now if the window is marked

// The desktop's screen saver: held off while the program asks (a game in play), free to start
// otherwise, as it is at start-up.
void HoldScreenSaver(bool held);
bool ScreenSaverHeld();

}  // namespace plat
