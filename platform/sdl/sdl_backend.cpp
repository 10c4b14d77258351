// The SDL2 backend: the device screen in a real window at an integer zoom (resizable,
// letterboxed, F11 for full screen; a tall window gets a device screen of its shape), keyboard,
// mouse, touch and game controllers mapped onto the phone's keys and pointer, focus and close
// events, and raise requests from a second start.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/backends.h"
#include "platform/internal/icon.h"
#include "platform/internal/instance_guard.h"
#include "platform/internal/screen_change.h"
#include "platform/internal/screen_fit.h"
#include "platform/internal/wave_stream.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_screen.h"
#include "platform/plat_window.h"
#include "platform/sdl/lost_display.h"
#include "platform/sdl/sdl_touch.h"
#include "platform/sdl/window_memory.h"
#include "platform/sdl/window_scale.h"
#include "platform/sdl/x11_connection.h"
#include "platform/utf.h"

namespace plat::detail {
namespace {

// The window's class on X11: the menu entry's StartupWMClass names it, so that the desktop
// groups the window under the entry, whatever the program file is called.
constexpr const char* kWindowClass = "velbrin";
// The app id on Wayland is the menu entry's own id (its file name), by which shells find the
// entry, its name and icon.
constexpr const char* kAppId = "example.tarnquill.Velbrin";

// How long a wait may block before the raise socket is looked at again, and, when the wait
// sleeps on the X11 connection itself, how often SDL's events are pumped even when nothing
// woke it (controllers plugged in, the screen saver kept off).
constexpr uint32_t kPollMs = 100;
// With a controller open, its input is read only when SDL's events are pumped.
constexpr uint32_t kControllerPollMs = 10;
constexpr int kStickThreshold = 16000;

uint32_t VirtualKeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_KP_4: return VK_LEFT;
    case SDLK_RIGHT:
    case SDLK_KP_6: return VK_RIGHT;
    case SDLK_UP:
    case SDLK_KP_8: return VK_UP;
    case SDLK_DOWN:
    case SDLK_KP_2: return VK_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_KP_5: return VK_RETURN;
    case SDLK_SPACE: return VK_SPACE;  // the centre press, or a space in a text box
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE: return VK_ESCAPE;
    case SDLK_F1: return VK_F1;
    case SDLK_F2:
    case SDLK_MENU:
    case SDLK_APPLICATION: return VK_F2;  // the Menu key opens the popup
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  return 0;
}

uint32_t VirtualKeyForButton(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_A: return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return VK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return VK_F1;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return VK_F2;
    default: return 0;
  }
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The displays the environment names, as the player set them ("DISPLAY=:1, WAYLAND_DISPLAY=...").
std::string NamedDisplays() {
  std::string names;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!IsSet(variable)) continue;
    if (!names.empty()) names += ", ";
    names += std::string(variable) + "=" + std::getenv(variable);
  }
  return names;
}

// The video drivers whose windows a player sees. Where neither can reach its display (the X
// server refused the connection, or is gone), SDL falls back on one that draws nowhere, and the
// game would run on unseen; a driver the user names (SDL_VIDEODRIVER) is theirs to choose.
bool ShowsWindows(const char* driver) {
  return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// The video drivers that give a window a pixel surface of their own, without a renderer.
bool HasOwnWindowSurface(const char* driver) {
  if (!driver) return false;
  for (const char* own : {"x11", "dummy", "offscreen"}) {
    if (std::strcmp(driver, own) == 0) return true;
  }
  return false;
}

class SdlBackend final : public Backend {
 public:
  bool Open(const Options& options) {
    // SDL reads these when its video starts; a value the user set is theirs to keep.
    ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
    // The screen saver may start on the title or a paused game: SDL would hold it off for the
    // whole run; a game in play holds it off itself (HoldScreenSaver).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The platform ends the program on the stop signals itself (with the game stored).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL drops a click that comes within a few milliseconds of the window's gaining the focus,
    // as the click that focused it; the first events after start-up are taken together, so the
    // player's first click on the title was lost. A click on the game always acts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "velbrin: cannot start SDL: %s\n", SDL_GetError());
      return false;
    }
    if (!ShowsWindows(SDL_GetCurrentVideoDriver()) && !IsSet("SDL_VIDEODRIVER")) {
      std::fprintf(stderr, "velbrin: cannot connect to the display (%s); use --headless --script for a scripted run\n",
                   NamedDisplays().c_str());
      return false;
    }
    // The picture is small: where the video driver has a surface of its own (X11), the window
    // is drawn in software, without an OpenGL context (a software GL driver costs tens of
    // megabytes and a thread per core). Wayland has none: SDL draws the surface through a
    // renderer there, and without one the window gets no surface at all.
    if (HasOwnWindowSurface(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    startTicks_ = SDL_GetTicks();
    width_ = options.screenWidth;
    height_ = options.screenHeight;
    natural_ = {width_, height_};
    followsWindow_ = options.screenFollowsWindow;
    const WindowPlan plan = Plan(options);
    window_ = SDL_CreateWindow(
        "Velbrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, plan.width, plan.height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (plan.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
      std::fprintf(stderr, "velbrin: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, width_, height_);
    if (!SDL_GetWindowSurface(window_)) {
      std::fprintf(stderr, "velbrin: cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    CatchLostDisplay(window_);
    wakeEvent_ = SDL_RegisterEvents(1);
    connection_ = X11Connection::Of(window_);
    if (connection_) {
      wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
      if (wakeFd_ < 0) connection_.reset();
    }
    FollowWindowShape();
    SDL_StartTextInput();
    dirty_ = true;
    return true;
  }

  ~SdlBackend() override {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    connection_.reset();
    if (wakeFd_ >= 0) ::close(wakeFd_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  }

  // The window's first size and full screen, from --zoom, the window's memory and the display.
  WindowPlan Plan(const Options& options) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
    memory_ = LoadWindowMemory();
    const WindowPlan plan = PlanWindow(options.zoom, options.fullscreen, memory_, width_, height_, usable.w, usable.h);
    if (plan.zoomLowered)
      std::fprintf(stderr, "velbrin: a zoom of %d makes the window larger than the screen (%dx%d); using %d\n",
                   options.zoom, usable.w, usable.h, plan.zoom);
    NoteWindow(&memory_, false, false, plan.width, plan.height, width_, height_);
    memory_.fullscreen = plan.fullscreen;
    return plan;
  }
  // The window as it is now, kept for the next start.
  void Remember() {
    const uint32_t flags = SDL_GetWindowFlags(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The screen asked for, not the one a tall window chose: that one follows the window.
    NoteWindow(&memory_, (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, (flags & SDL_WINDOW_MAXIMIZED) != 0, w, h,
               natural_.width, natural_.height);
  }
  void Closing() override { StoreWindowMemory(memory_); }
  void HoldScreenSaver(bool held) override { held ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

  bool headless() const override { return false; }
  // The tick count starts at 0 when the window opens, as the headless backend's does.
  uint32_t Now() override { return SDL_GetTicks() - startTicks_; }

  void Wait(std::optional<uint32_t> deadline) override {
    if (dirty_) Present();
    uint32_t timeout = kPollMs;
    if (deadline) {
      const int32_t left = static_cast<int32_t>(*deadline - Now());
      timeout = static_cast<uint32_t>(std::clamp<int32_t>(left, 0, static_cast<int32_t>(kPollMs)));
    }
    if (connection_) {
      WaitOnConnection(timeout);
    } else {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) {
        Handle(event);
        while (SDL_PollEvent(&event)) Handle(event);
      }
      if (TakeRaiseRequest()) Raise();
    }
    if (dirty_) Present();
  }

  void Wake() override {
    if (wakeFd_ >= 0) {
      const uint64_t one = 1;
      [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);  // full only when already woken
      return;
    }
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
  }

  void ScreenChanged() override { dirty_ = true; }

  void Raise() override {
    sdlCalled_ = true;
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void SetIcon(const Icon& icon) override {
    std::vector<uint8_t> rgba = IconRgba(icon);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), icon.width, icon.height, 32, icon.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (surface) SDL_SetWindowIcon(window_, surface.get());  // SDL keeps a copy
    sdlCalled_ = true;
  }

  int AnswerAlert(const AlertRecord&) override { return 0; }
  void AdvanceClock(uint32_t) override {}
  // The system's default output, or failing every real device a silent one.
  std::unique_ptr<WaveSink> CreateWaveSink(WaveStream& stream) override {
    std::unique_ptr<WaveSink> sink = CreateSdlWaveSink(stream);
    return sink ? std::move(sink) : CreateSilentWaveSink(stream);
  }
  // The tick count alone is nearly the same at every start, so the time of day goes in.
  uint32_t Seed() override { return static_cast<uint32_t>(std::time(nullptr)) ^ Now(); }

 private:
  // Sleeps on the X11 connection, the wake descriptor and the raise socket until one of them
  // has something or the timeout passes. SDL's own wait pumps its events twice on every
  // wake-up, a dozen system calls; a frame timer that wakes the program a hundred times a
  // second and finds nothing new pumps them only when something came or kPollMs passed.
  void WaitOnConnection(uint32_t timeout) {
    const uint32_t pumpEvery = pads_.empty() ? kPollMs : kControllerPollMs;
    timeout = std::min(timeout, pumpEvery);
    // What is already read (SDL's queue, Xlib's) or came while SDL was called (a present waits
    // for the server's reply) is taken before sleeping.
    const bool called = sdlCalled_;
    sdlCalled_ = false;
    if (Now() - lastPump_ >= pumpEvery || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ||
        connection_->HasQueuedEvents() || (called && connection_->FlushAndRead())) {
      if (PumpEvents()) return;  // something to do: the caller looks at its queue first
    }
    std::array<pollfd, 3> fds{{{connection_->fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}, {InstanceSocket(), POLLIN, 0}}};
    const nfds_t count = fds[2].fd >= 0 ? 3 : 2;
    const int ready = ::poll(fds.data(), count, static_cast<int>(timeout));
    if (ready == 0) return;
    if (ready < 0 && errno != EINTR) return;
    // Input, a wake, a raise request, or a signal (SDL makes SIGINT and SIGTERM a quit event).
    if (fds[1].revents & POLLIN) {
      uint64_t value = 0;
      [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &value, sizeof value);
    }
    if (count > 2 && (fds[2].revents & POLLIN) && TakeRaiseRequest()) Raise();
    if (ready < 0 || (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) PumpEvents();
  }

  // Takes every event SDL has or can read now. Returns whether there were any.
  bool PumpEvents() {
    sdlCalled_ = false;
    lastPump_ = Now();
    SDL_PumpEvents();
    bool any = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Handle(event);
      any = true;
    }
    return any;
  }

  // Draws the device screen into the window, unless the picture and the window are as they were
  // when it was last presented.
  void Present() {
    dirty_ = false;
    ComposeDeviceScreen(screen_);
    if (screen_.width() != width_ || screen_.height() != height_) {
      width_ = screen_.width();
      height_ = screen_.height();
      windowChanged_ = true;
    }
    const size_t screenPixels = static_cast<size_t>(screen_.pitch()) * screen_.height();
    // The rectangle of pixels that differ from the picture last presented: only it is drawn
    // again (the title's turning emblem is 22 x 18 of its 176 x 220).
    PixelRect changed{0, 0, width_, height_};
    if (!windowChanged_ && shown_.size() == screenPixels) {
      changed = ChangedRect(screen_.bits(), shown_.data(), width_, height_, screen_.pitch());
      if (changed.width == 0) return;
    }
    sdlCalled_ = true;  // the update waits for the server's reply, and may read events with it
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;  // between a resize and the next surface; the resize event marks us again
    // A surface made again (a resize whose event is still queued) holds nothing yet.
    const bool whole = windowChanged_ || shown_.size() != screenPixels || surface != surface_ ||
                       surface->w != surfaceW_ || surface->h != surfaceH_;
    surface_ = surface;
    surfaceW_ = surface->w;
    surfaceH_ = surface->h;
    windowChanged_ = false;
    box_ = FitLetterbox(width_, height_, surface->w, surface->h);
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel == 4 && Is8BitMask(format->Rmask) && Is8BitMask(format->Gmask) &&
        Is8BitMask(format->Bmask)) {
      const Rgb32Layout layout{format->Rshift, format->Gshift, format->Bshift};
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      auto* pixels = static_cast<uint8_t*>(surface->pixels);
      PixelRect drawn{0, 0, surface->w, surface->h};
      if (whole) {
        ScaleToRgb32(screen_.bits(), width_, height_, screen_.pitch(), box_, layout, pixels, surface->w, surface->h,
                     surface->pitch);
      } else {
        drawn = ScaleRectToRgb32(screen_.bits(), width_, height_, screen_.pitch(), box_, layout, pixels, surface->w,
                                 surface->h, surface->pitch, changed);
      }
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      const SDL_Rect rect{drawn.x, drawn.y, drawn.width, drawn.height};
      if (rect.w > 0 && rect.h > 0) SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
    } else {
      BlitThroughSdl(surface);
      SDL_UpdateWindowSurface(window_);
    }
    if (shown_.size() != screenPixels) shown_.resize(screenPixels);
    // Outside the changed rectangle the picture is what was shown already.
    for (int y = changed.y; y < changed.y + changed.height; ++y) {
      const size_t at = static_cast<size_t>(y) * screen_.pitch() + changed.x;
      std::memcpy(shown_.data() + at, screen_.bits() + at, static_cast<size_t>(changed.width) * 2);
    }
    // The mouse is mapped in window coordinates, which differ from the surface's pixels on a
    // scaled (high-DPI) desktop.
    int windowW = surface->w, windowH = surface->h;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    pointerScaleX_ = windowW > 0 ? static_cast<double>(surface->w) / windowW : 1.0;
    pointerScaleY_ = windowH > 0 ? static_cast<double>(surface->h) / windowH : 1.0;
  }

  static bool Is8BitMask(uint32_t mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
  }

  // Any other window format (16-bit or paletted desktops): SDL converts and scales.
  void BlitThroughSdl(SDL_Surface* surface) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_CreateRGBSurfaceWithFormatFrom(screen_.bits(), width_, height_, 16, screen_.pitch() * 2,
                                           SDL_PIXELFORMAT_RGB565),
        &SDL_FreeSurface);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!picture) return;
    SDL_Rect target{box_.x, box_.y, box_.width, box_.height};
    SDL_BlitScaled(picture.get(), nullptr, surface, &target);
  }

  void ToggleFullscreen() {
    sdlCalled_ = true;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Remember();
    dirty_ = true;
    windowChanged_ = true;
  }

  // A window manager that maps the window late may leave the keyboard where it was: the
  // window asks for it when it is first shown, so that the first key is the game's.
  void TakeFocus() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) return;
    sdlCalled_ = true;
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
  }

  // A window taller than the phone (full screen on a phone, a shell's maximised window) shows
  // a device screen of its own shape; the framework lays its screen out again for it.
  void FollowWindowShape() {
    if (!followsWindow_) return;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    ChangeScreenSize(ScreenForWindow(w, h, natural_));
  }

  // The pointer in device-screen pixels: the zoom and the letterbox taken off.
  void Pointer(PointerKind kind, int windowX, int windowY) {
    int deviceX = 0, deviceY = 0;
    WindowToDevice(box_, static_cast<int>(windowX * pointerScaleX_), static_cast<int>(windowY * pointerScaleY_),
                   &deviceX, &deviceY);
    PostPointer(kind, deviceX, deviceY);
  }

  void Stick(int axis, int value) {
    // The left stick acts as the controller: one key press each time it leaves the centre.
    uint32_t& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    uint32_t key = 0;
    if (value < -kStickThreshold) key = axis == SDL_CONTROLLER_AXIS_LEFTX ? VK_LEFT : VK_UP;
    if (value > kStickThreshold) key = axis == SDL_CONTROLLER_AXIS_LEFTX ? VK_RIGHT : VK_DOWN;
    if (key == held) return;
    if (held) PostKey(held, false);
    if (key) PostKey(key, true);
    held = key;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: PostCloseRequest(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SHOWN && !shownOnce_) {
          shownOnce_ = true;
          TakeFocus();
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          ApplicationFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          fingers_.Forget();
          ApplicationFocus(false);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          PostCloseRequest();
        else if (e.window.event == SDL_WINDOWEVENT_LEAVE && SDL_GetMouseState(nullptr, nullptr) == 0)
          PostPointer(PointerKind::Move, -1, -1);  // the mouse went elsewhere: what it lit goes dark
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          InvalidateAll();
          dirty_ = true;
          windowChanged_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Remember();
          dirty_ = true;
          windowChanged_ = true;
          FollowWindowShape();
          // A click that follows in the same batch of events (a window manager that enlarges
          // the window as it maps it) lands where the next picture will be.
          int w = 0, h = 0;
          SDL_GetWindowSizeInPixels(window_, &w, &h);
          const ScreenSize screen = GetScreenSize();
          box_ = FitLetterbox(screen.width, screen.height, w, h);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        if (key == SDLK_F11) {
          if (down && !e.key.repeat) ToggleFullscreen();
          break;
        }
        // Keypad digits are characters while Num Lock is on (SDL sends them as text then).
        if ((SDL_GetModState() & KMOD_NUM) && key >= SDLK_KP_1 && key <= SDLK_KP_0) break;
        const uint32_t vk = VirtualKeyFor(key);
        if (vk) PostKey(vk, down);
        break;
      }
      case SDL_TEXTINPUT:
        // Characters arrive as WM_CHAR, any letter a player's language has (ü, ł, ж); Space comes
        // as its key, which types it where it types.
        if (SDL_GetModState() & KMOD_CTRL) break;
        for (const char16_t c : ToUtf16(e.text.text)) {
          const bool surrogate = c >= 0xD800 && c <= 0xDFFF;  // a name keeps one unit a letter
          if (c > u' ' && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !surrogate) PostCharacter(c);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !IsMouseFromTouch(e))
          Pointer(PointerKind::Down, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && !IsMouseFromTouch(e))
          Pointer(PointerKind::Up, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (!IsMouseFromTouch(e)) Pointer(PointerKind::Move, e.motion.x, e.motion.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (const std::optional<WindowPointer> p = FingerPointer(e, window_, fingers_)) Pointer(p->kind, p->x, p->y);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
          SDL_GameControllerClose(it->second);
          pads_.erase(it);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (const uint32_t vk = VirtualKeyForButton(e.cbutton.button)) PostKey(vk, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
          Stick(e.caxis.axis, e.caxis.value);
        }
        break;
      default: break;
    }
  }

  PixelStore screen_{0, 0};  // kept between presents: no allocation per frame
  SDL_Window* window_ = nullptr;
  std::vector<uint16_t> shown_;  // the picture last presented, to skip presenting it again
  Letterbox box_{1, 0, 0, 0, 0};
  const SDL_Surface* surface_ = nullptr;  // the window surface last drawn into, and its size
  int surfaceW_ = 0;
  int surfaceH_ = 0;
  double pointerScaleX_ = 1.0;
  double pointerScaleY_ = 1.0;
  bool windowChanged_ = true;  // resized, exposed or full screen: present even an unchanged picture
  bool shownOnce_ = false;     // the first SDL_WINDOWEVENT_SHOWN has come
  uint32_t wakeEvent_ = 0;
  std::unique_ptr<X11Connection> connection_;  // set when the wait sleeps on the connection itself
  int wakeFd_ = -1;                            // what Wake() writes to then
  bool sdlCalled_ = true;                      // SDL was called since its events were last pumped
  uint32_t lastPump_ = 0;
  uint32_t startTicks_ = 0;
  int width_ = 0;  // the device screen last presented
  int height_ = 0;
  ScreenSize natural_{0, 0};    // the screen asked for, which a window of its shape shows
  bool followsWindow_ = false;  // a tall window chooses a screen of its shape
  FirstFinger fingers_;
  bool dirty_ = false;
  uint32_t stickX_ = 0;
  uint32_t stickY_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  WindowMemory memory_;  // the window as the next start should open it
};

}  // namespace

}  // namespace plat::detail

namespace plat {

std::unique_ptr<detail::Backend> CreateSdlBackend(const Options& options) {
  // Without either, SDL would fall back on a driver that shows nothing; one the user names
  // (SDL_VIDEODRIVER) is theirs to choose.
  using detail::IsSet;
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "velbrin: no display to open a window on; use --headless --script for a scripted run\n");
    return nullptr;
  }
  auto backend = std::make_unique<detail::SdlBackend>();
  if (!backend->Open(options)) return nullptr;
  return backend;
}

}  // namespace plat
