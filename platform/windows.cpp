// The platform core: window classes and records, the message queue, painting, activation,
// focus, timers and the clock listeners. All of it belongs to the user-interface thread;
// PostMessage alone may come from elsewhere (the wave output's thread). Where keys and the
// pointer go is platform/input.cpp.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/dialog_engine.h"
#include "platform/internal/instance_guard.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/recorder.h"
#include "platform/internal/soft_key_bar.h"
#include "platform/internal/stop_signals.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_clock.h"
#include "platform/plat_init.h"
#include "platform/plat_menu.h"
#include "platform/plat_resources.h"
#include "platform/plat_window.h"

namespace plat {
namespace {

// Keeps windows, z-order, timers and posted messages in process-wide state and runs the message
// loop over them. GetMessage takes a posted message first, then a pending quit, then a paint or
// due timer made on the spot; failing those it waits in the backend and looks again.
// DispatchMessage goes through SendMessage, which calls the window's procedure directly, so a
// handler may create, activate or destroy windows before the sender goes on. The queue has a mutex
// of its own; the rest of the state has none.
struct Timer {
  uint32_t period;
  uint32_t due;
};

struct Core {
  std::map<std::u16string, WindowProc> classes;
  std::map<std::u16string, uint16_t> classIcons;  // ICON resource ids of the classes that have one
  std::map<Window, std::unique_ptr<detail::WindowRecord>> windows;
  // Child windows are listed here too; TopVisible passes over them.
  std::vector<Window> zOrder;  // bottom first
  Window nextHandle = 1;
  Window active = 0;
  Window focus = 0;
  bool appFocused = true;
  // Keyed by window and timer id, so two windows may use the same id.
  std::map<std::pair<Window, uint32_t>, Timer> timers;
  std::map<int, ClockListener> listeners;
  int nextListener = 1;
  // Held apart from the queue so that messages already posted are delivered before the loop ends.
  std::optional<int> quitCode;
  std::thread::id uiThread;
  uint64_t showCount = 0;
};

Core& core() {
  static Core c;
  return c;
}

// The queue is shared with other threads.
std::mutex& queueMutex() {
  static std::mutex m;
  return m;
}
// Callers hold queueMutex for as long as they use the reference.
std::deque<Message>& queue() {
  static std::deque<Message> q;
  return q;
}

bool PopPosted(Message& message) {
  std::lock_guard<std::mutex> lock(queueMutex());
  if (queue().empty()) return false;
  message = queue().front();
  queue().pop_front();
  return true;
}

// While recording, time comes from the recorder instead of the backend, and timers follow it. With
// no backend the clock reads 0.
uint32_t Now() {
  if (detail::IsRecording()) return detail::RecordedNow();
  detail::Backend* backend = detail::CurrentBackend();
  return backend ? backend->Now() : 0;
}

// Waits for input or the next timer; the recorder sees how long the loop waited.
void WaitForInput(detail::Backend& backend) {
  const uint32_t from = Now();
  const std::optional<uint32_t> deadline = detail::NextTimerDue();
  if (detail::IsRecording()) detail::RecordWaitBegins();
  backend.Wait(deadline);
  if (detail::IsRecording()) detail::RecordWait(from, backend.Now(), deadline);
}

Window TopVisible(Window except = 0) {
  const auto& z = core().zOrder;
  for (auto it = z.rbegin(); it != z.rend(); ++it) {
    const detail::WindowRecord* w = detail::FindRecord(*it);
    if (w && w->visible && !(w->style & WS_CHILD) && *it != except) return *it;
  }
  return 0;
}

// Removing the handle before appending it keeps it in the list once.
void RaiseInZOrder(Window window) {
  auto& z = core().zOrder;
  z.erase(std::remove(z.begin(), z.end(), window), z.end());
  z.push_back(window);
}

// Finds a message that is due now: a paint, else the earliest due timer.
bool SynthesizePending(Message& message) {
  // The flag is not cleared here: the same paint comes back, ahead of the timers, until handling
  // WM_PAINT clears it, as DefWindowProc does.
  for (Window w : core().zOrder) {
    detail::WindowRecord* r = detail::FindRecord(w);
    if (r && r->visible && r->needsPaint) {
      message = {w, WM_PAINT, 0, 0};
      return true;
    }
  }
  const uint32_t now = Now();
  auto best = core().timers.end();
  for (auto it = core().timers.begin(); it != core().timers.end(); ++it) {
    // The signed difference keeps the order right when the 32-bit clock wraps: with now at 5 and
    // due at 0xFFFFFFFB it is 10, so the timer is 10 ms late rather than far in the future.
    if (static_cast<int32_t>(now - it->second.due) >= 0 &&
        (best == core().timers.end() || static_cast<int32_t>(it->second.due - best->second.due) < 0)) {
      best = it;
    }
  }
  if (best == core().timers.end()) return false;
  // Counting from now drops missed periods: a 100 ms timer due at 1000 but noticed at 1350 fires
  // once and is next due at 1450.
  best->second.due = now + best->second.period;
  message = {best->first.first, WM_TIMER, best->first.second, 0};
  return true;
}

}  // namespace

namespace detail {

WindowRecord* FindRecord(Window window) {
  auto it = core().windows.find(window);
  return it == core().windows.end() ? nullptr : it->second.get();
}

Window TopWindow() { return TopVisible(); }

ClientArea GetClientArea() {
  const ScreenSize s = GetScreenSize();
  // A screen shorter than the two bars gives a height of 0, not a negative one.
  return {0, kTitleBarHeight, s.width, std::max(0, s.height - kTitleBarHeight - kSoftKeyBarHeight)};
}

void ResizeClientAreas() {
  const ClientArea area = GetClientArea();
  // WM_SIZE goes out after the walk, because a handler that creates or destroys a window would
  // change the map being iterated. For the same reason a handle is checked again before its
  // message is sent.
  std::vector<Window> resized;
  for (auto& [handle, record] : core().windows) {
    if (!record->client) continue;
    if (record->client->width() == area.width && record->client->height() == area.height) continue;
    // The old pixels belong to the old shape: the window paints itself anew.
    record->client = std::make_unique<PixelStore>(area.width, area.height);
    record->client->fill(0xFFFF);
    if (record->visible) record->needsPaint = true;
    resized.push_back(handle);
  }
  for (Window w : resized) {
    if (IsWindow(w)) SendMessage(w, WM_SIZE, 0, MakeLong(area.width, area.height));
  }
}

void PostCloseRequest() {
  const detail::InputEntry entry;
  if (entry.outermost()) RecordCloseRequest();
  CancelOpenDialogs();
  // The lowest window in the z-order without an owner gets the message, and no other does. It is
  // posted, so the window closes when the loop reaches it.
  for (Window w : core().zOrder) {
    WindowRecord* r = FindRecord(w);
    if (r && r->owner == 0) {
      PostMessage(w, WM_CLOSE, 0, 0);
      return;
    }
  }
}

void ApplicationFocus(bool focused) {
  if (core().appFocused == focused) return;
  const detail::InputEntry entry;
  if (entry.outermost()) RecordFocus(focused);
  // Set before WM_ACTIVATE is sent, since SetActiveWindow called from the handler decides by this
  // flag whether to send messages.
  core().appFocused = focused;
  if (!focused) CloseOpenPopup();
  const Window active = core().active;
  if (active && FindRecord(active)) SendMessage(active, WM_ACTIVATE, focused ? WA_ACTIVE : WA_INACTIVE, 0);
}

void InvalidateAll() {
  const detail::InputEntry entry;
  if (entry.outermost()) RecordRedraw();
  for (auto& [handle, record] : core().windows) {
    if (record->visible) record->needsPaint = true;
  }
}

void SetSoftKeys(Window window, std::u16string left, std::u16string right) {
  if (WindowRecord* r = FindRecord(window)) {
    r->softKeyLeft = std::move(left);
    r->softKeyRight = std::move(right);
    if (Backend* b = CurrentBackend()) b->ScreenChanged();
  }
}

// Empty when there are no timers, which leaves the wait without a deadline. An overdue timer is
// reported as now, so the deadline does not lie in the past.
std::optional<uint32_t> NextTimerDue() {
  std::optional<uint32_t> next;
  const uint32_t now = Now();
  for (const auto& [key, timer] : core().timers) {
    if (!next || static_cast<int32_t>(timer.due - *next) < 0) next = timer.due;
  }
  if (next && static_cast<int32_t>(*next - now) < 0) next = now;
  return next;
}

void NotifyClockListeners(uint32_t now) {
  // A listener may remove itself; iterate over a copy of the keys.
  std::vector<int> handles;
  for (const auto& [h, l] : core().listeners) handles.push_back(h);
  for (int h : handles) {
    auto it = core().listeners.find(h);
    if (it != core().listeners.end()) it->second(now);
  }
}

// Handles one message without waiting. A WM_QUIT at the front stays in the queue and gives false,
// so that the loop calling GetMessage can still receive it.
bool DispatchOnePending() {
  Message message{};
  {
    std::lock_guard<std::mutex> lock(queueMutex());
    if (!queue().empty() && queue().front().id != WM_QUIT) {
      message = queue().front();
      queue().pop_front();
    } else if (!queue().empty()) {
      return false;
    }
  }
  if (message.id == 0 && !SynthesizePending(message)) return false;
  DispatchMessage(message);
  return true;
}

// Records are dropped without WM_DESTROY. Clock listeners stay registered, and handles count from
// 1 again, so a handle kept from before may name a new window.
void ResetWindows() {
  Core& c = core();
  c.windows.clear();
  ResetBars();
  ResetDialogs();
  c.classes.clear();
  c.classIcons.clear();
  c.zOrder.clear();
  c.timers.clear();
  ResetInput();
  c.active = c.focus = 0;
  c.appFocused = true;
  c.quitCode.reset();
  c.nextHandle = 1;
  std::lock_guard<std::mutex> lock(queueMutex());
  queue().clear();
}

void BindUiThread() { core().uiThread = std::this_thread::get_id(); }

}  // namespace detail

// Registering a name again affects windows created later; existing ones keep the procedure copied
// into their record.
bool RegisterWindowClass(std::u16string_view className, WindowProc proc, uint16_t iconId) {
  if (className.empty() || !proc) return false;
  core().classes[std::u16string(className)] = proc;
  core().classIcons[std::u16string(className)] = iconId;
  return true;
}

// Returns 0 for an unknown class, for a WM_CREATE answered with -1, and when a handler destroys
// the window during creation.
Window CreateWindow(std::u16string_view className, std::u16string_view title, uint32_t style, Window owner) {
  auto cls = core().classes.find(std::u16string(className));
  if (cls == core().classes.end()) return 0;
  auto record = std::make_unique<detail::WindowRecord>();
  const Window handle = core().nextHandle++;
  record->handle = handle;
  record->className = className;
  record->title = title;
  record->owner = owner;
  record->proc = cls->second;
  // Visibility lives in the record's visible field, which ShowWindow sets at the end, after
  // WM_CREATE and WM_SIZE.
  record->style = style & ~WS_VISIBLE;
  const detail::ClientArea area = detail::GetClientArea();
  // A child gets no pixels of its own, so GetClientSize gives 0 by 0 for it, though its WM_SIZE
  // carries the full client area.
  if (!(style & WS_CHILD)) {
    record->client = std::make_unique<PixelStore>(area.width, area.height);
    record->client->fill(0xFFFF);
  }
  record->context = DrawContext{handle, nullptr, nullptr, 0};
  // The record must be in the map before WM_CREATE, because SendMessage finds the procedure
  // through it.
  core().windows[handle] = std::move(record);
  // A new window starts at the bottom; ShowWindow raises it.
  core().zOrder.insert(core().zOrder.begin(), handle);
  if (SendMessage(handle, WM_CREATE, 0, 0) == -1) {
    core().windows.erase(handle);
    core().zOrder.erase(std::remove(core().zOrder.begin(), core().zOrder.end(), handle), core().zOrder.end());
    return 0;
  }
  if (!IsWindow(handle)) return 0;
  SendMessage(handle, WM_SIZE, 0, MakeLong(area.width, area.height));
  if ((style & WS_VISIBLE) && IsWindow(handle)) ShowWindow(handle, true);
  // The device screen is the program's one desktop window: it carries the icon of the
  // top-level window's class.
  if (const auto icon = core().classIcons.find(std::u16string(className));
      icon != core().classIcons.end() && icon->second != 0 && owner == 0 && IsWindow(handle)) {
    detail::Backend* b = detail::CurrentBackend();
    if (const std::optional<detail::Icon> picture = detail::LoadIcon(icon->second); b && picture) b->SetIcon(*picture);
  }
  return IsWindow(handle) ? handle : 0;
}

// Child windows are destroyed recursively, while owned windows without WS_CHILD stay open.
bool DestroyWindow(Window window) {
  if (!IsWindow(window)) return false;
  // Child windows go first, as their owner is being destroyed.
  std::vector<Window> children;
  for (const auto& [handle, record] : core().windows) {
    if (record->owner == window && (record->style & WS_CHILD)) children.push_back(handle);
  }
  for (Window child : children) DestroyWindow(child);
  // Sent while the record still exists, so the handler can query its window. Timers are removed
  // afterwards, which also catches those the handler sets.
  SendMessage(window, WM_DESTROY, 0, 0);
  Core& c = core();
  for (auto it = c.timers.begin(); it != c.timers.end();) {
    it = it->first.first == window ? c.timers.erase(it) : std::next(it);
  }
  c.zOrder.erase(std::remove(c.zOrder.begin(), c.zOrder.end(), window), c.zOrder.end());
  c.windows.erase(window);
  detail::ReleaseCaptureOf(window);
  if (c.focus == window) c.focus = 0;
  if (c.active == window) {
    // Cleared first, so that no window counts as active when none is left visible.
    c.active = 0;
    if (Window next = TopVisible()) SetActiveWindow(next);
  }
  if (detail::Backend* b = detail::CurrentBackend()) b->ScreenChanged();
  return true;
}

bool IsWindow(Window window) { return detail::FindRecord(window) != nullptr; }

std::u16string GetWindowClassName(Window window) {
  const detail::WindowRecord* r = detail::FindRecord(window);
  return r ? r->className : std::u16string();
}

std::u16string GetWindowTitle(Window window) {
  const detail::WindowRecord* r = detail::FindRecord(window);
  return r ? r->title : std::u16string();
}

Window GetParent(Window window) {
  const detail::WindowRecord* r = detail::FindRecord(window);
  return r ? r->owner : 0;
}

// A child is just marked and numbered in order of showing; the z-order, activation and repaint
// steps below are for other windows.
void ShowWindow(Window window, bool visible) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (!r) return;
  if (r->style & WS_CHILD) {
    r->visible = visible;
    if (visible) r->shownAt = ++core().showCount;
    if (detail::Backend* b = detail::CurrentBackend()) b->ScreenChanged();
    return;
  }
  if (visible) {
    const bool wasVisible = r->visible;
    r->visible = true;
    RaiseInZOrder(window);
    // Raising a window that was already visible asks for no new paint.
    if (!wasVisible) r->needsPaint = true;
    SetActiveWindow(window);
  } else if (r->visible) {
    r->visible = false;
    if (core().active == window) {
      if (Window next = TopVisible()) SetActiveWindow(next);
    }
    // The window now on top may not have been active before, so it is marked whether or not
    // activation moved.
    if (Window next = TopVisible()) detail::FindRecord(next)->needsPaint = true;
  }
  if (detail::Backend* b = detail::CurrentBackend()) b->ScreenChanged();
}

bool IsWindowVisible(Window window) {
  const detail::WindowRecord* r = detail::FindRecord(window);
  return r && r->visible;
}

void SetFocus(Window window) {
  Core& c = core();
  if (c.focus == window || (window && !IsWindow(window))) return;
  const Window old = c.focus;
  // Stored before the messages go out, so GetFocus in either handler gives the new window, and a
  // repeated call for it returns at once.
  c.focus = window;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, window, 0);
  if (window) SendMessage(window, WM_SETFOCUS, old, 0);
}

Window GetFocus() { return core().focus; }

void SetActiveWindow(Window window) {
  Core& c = core();
  if (c.active == window || !IsWindow(window) || (detail::FindRecord(window)->style & WS_CHILD)) return;
  // While another application has the foreground the change is quiet: the window hears of
  // its activation when the application comes back.
  if (!c.appFocused) {
    c.active = window;
    return;
  }
  const Window old = c.active;
  c.active = window;
  if (old && IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<int32_t>(window));
  if (IsWindow(window)) SendMessage(window, WM_ACTIVATE, WA_ACTIVE, static_cast<int32_t>(old));
  // Either handler may have activated another window or destroyed this one; focus follows only if
  // this window is still the active one.
  if (IsWindow(window) && c.active == window) SetFocus(window);
}

Window GetActiveWindow() { return core().active; }

Size GetClientSize(Window window) {
  const detail::WindowRecord* r = detail::FindRecord(window);
  if (!r || !r->client) return {0, 0};
  return {r->client->width(), r->client->height()};
}

// Both strings must match exactly. Without a match here, another running instance is reported as
// kRemoteWindow, which SetForegroundWindow accepts.
Window FindWindow(std::u16string_view className, std::u16string_view title) {
  for (const auto& [handle, r] : core().windows) {
    if (r->className == className && r->title == title) return handle;
  }
  return detail::ClaimInstanceOrFindOther() ? kRemoteWindow : 0;
}

bool SetForegroundWindow(Window window) {
  if (window == kRemoteWindow) return detail::AskOtherInstanceToRaise();
  if (!IsWindow(window)) return false;
  ShowWindow(window, true);
  if (detail::Backend* b = detail::CurrentBackend()) b->Raise();
  return true;
}

// The handle is not checked: a message for a window that is gone by dispatch is dropped in
// SendMessage.
bool PostMessage(Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  {
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back({window, id, wParam, lParam});
  }
  // The UI thread needs no wake for its own posts, as GetMessage looks at the queue before it
  // waits.
  if (std::this_thread::get_id() != core().uiThread) {
    if (detail::Backend* b = detail::CurrentBackend()) b->Wake();
  }
  return true;
}

int32_t SendMessage(Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (!r) return 0;
  // The procedure may destroy this window, so r must not be used after the call.
  return r->proc(window, id, wParam, lParam);
}

bool GetMessage(Message& message) {
  for (;;) {
    if (PopPosted(message)) return message.id != WM_QUIT;
    if (core().quitCode) {
      message = {0, WM_QUIT, static_cast<uint32_t>(*core().quitCode), 0};
      // The code is handed out once: the loop that receives it ends, and an outer loop needs
      // another PostQuitMessage.
      core().quitCode.reset();
      return false;
    }
    if (SynthesizePending(message)) return true;
    // A stop signal closes the main window as the Exit command does (its messages come next).
    if (detail::TakeStopSignal() != 0) {
      detail::PostCloseRequest();
      continue;
    }
    detail::Backend* backend = detail::CurrentBackend();
    if (!backend) {
      // With no backend there is nothing to wait on, so the loop is ended with code 0 instead of
      // spinning.
      message = {0, WM_QUIT, 0, 0};
      return false;
    }
    WaitForInput(*backend);
  }
}

// Removes the message it returns and does not wait. A code set by PostQuitMessage is left for
// GetMessage.
bool PeekMessage(Message& message) {
  if (PopPosted(message)) return true;
  return SynthesizePending(message);
}

int32_t DispatchMessage(const Message& message) {
  if (message.id == WM_QUIT) return 0;
  return SendMessage(message.window, message.id, message.wParam, message.lParam);
}

int32_t DefWindowProc(Window window, uint32_t id, uint32_t, int32_t) {
  if (id == WM_PAINT) {
    if (detail::WindowRecord* r = detail::FindRecord(window)) r->needsPaint = false;
  } else if (id == WM_CLOSE) {
    DestroyWindow(window);
  }
  return 0;
}

// A second call before the loop takes the code replaces the first.
void PostQuitMessage(int exitCode) { core().quitCode = exitCode; }

uint32_t SetTimer(Window window, uint32_t id, uint32_t periodMs) {
  if (!IsWindow(window)) return 0;
  // A period of 0 would make the timer due again at once, and GetMessage would not get as far as
  // waiting.
  const uint32_t period = std::max<uint32_t>(periodMs, 1);
  core().timers[{window, id}] = Timer{period, Now() + period};
  return id;
}

// WM_TIMER is made when a message is fetched, not queued when due, so a killed timer leaves none
// behind.
bool KillTimer(Window window, uint32_t id) { return core().timers.erase({window, id}) > 0; }

uint32_t GetTickCount() { return Now(); }

namespace detail {

// The default blocks the thread in real time; a backend with its own clock overrides it, as the
// browser's does.
void Backend::SleepClock(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace detail

void Sleep(uint32_t ms) {
  detail::Backend* backend = detail::CurrentBackend();
  if (backend) {
    backend->SleepClock(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void InvalidateWindow(Window window) {
  if (detail::WindowRecord* r = detail::FindRecord(window)) r->needsPaint = true;
}

// Sends the paint directly, ahead of posted messages. A hidden window keeps its mark until it is
// shown.
void UpdateWindow(Window window) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (r && r->visible && r->needsPaint) SendMessage(window, WM_PAINT, 0, 0);
}

// Handles keep counting up, even across ResetWindows, so an old one does not come to name a newer
// listener.
int AddClockListener(ClockListener listener) {
  const int h = core().nextListener++;
  core().listeners[h] = std::move(listener);
  return h;
}

void RemoveClockListener(int handle) { core().listeners.erase(handle); }

void AdvanceClock(uint32_t ms) {
  detail::Backend* backend = detail::CurrentBackend();
  if (backend) backend->AdvanceClock(ms);
}

}  // namespace plat
