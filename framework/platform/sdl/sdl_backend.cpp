// The SDL2 backend: the device screen in a real window at an integer zoom (resizable,
// letterboxed, F11 for full screen), keyboard, mouse and game controllers mapped onto the
// phone's keys, focus and close events, and raise requests from a second start.
#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "framework/platform/internal/backend.h"
#include "framework/platform/internal/backends.h"
#include "framework/platform/internal/wave_stream.h"
#include "framework/platform/sdl/sdl_backend.h"
#include "framework/platform/internal/instance_guard.h"
#include "framework/platform/internal/icon.h"
#include "framework/platform/plat_screen.h"
#include "framework/platform/plat_window.h"
#include "framework/platform/internal/window_manager.h"

namespace plat::detail {
namespace {

// The window's class on X11 and its app id on Wayland: the menu entry's StartupWMClass names
// it, so that the desktop groups the window under the entry, whatever the program file is called.
constexpr const char* kWindowClass = "velbrin";

// How long a wait may block before the raise socket is looked at again.
constexpr uint32_t kPollMs = 100;
constexpr int kStickThreshold = 16000;

uint32_t VirtualKeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: case SDLK_KP_4: return VK_LEFT;
    case SDLK_RIGHT: case SDLK_KP_6: return VK_RIGHT;
    case SDLK_UP: case SDLK_KP_8: return VK_UP;
    case SDLK_DOWN: case SDLK_KP_2: return VK_DOWN;
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_SPACE: case SDLK_KP_5: return VK_RETURN;
    case SDLK_ESCAPE: case SDLK_BACKSPACE: return VK_ESCAPE;
    case SDLK_F1: return VK_F1;
    case SDLK_F2: case SDLK_MENU: case SDLK_APPLICATION: return VK_F2;  // the Menu key opens the popup
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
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
    case SDL_CONTROLLER_BUTTON_BACK: case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return VK_F1;
    case SDL_CONTROLLER_BUTTON_START: case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return VK_F2;
    default: return 0;
  }
}

class SdlBackend final : public Backend {
 public:
  bool Open(const Options& options) {
    // SDL reads these when its video starts; a value the user set is theirs to keep.
    ::setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
      std::fprintf(stderr, "velbrin: cannot start SDL: %s\n", SDL_GetError());
      return false;
    }
    startTicks_ = SDL_GetTicks();
    width_ = options.screenWidth;
    height_ = options.screenHeight;
    const int zoom = FittingZoom(std::max(1, options.zoom));
    window_ = SDL_CreateWindow("Velbrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_ * zoom,
                               height_ * zoom, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::fprintf(stderr, "velbrin: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, width_, height_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      std::fprintf(stderr, "velbrin: cannot draw in the window: %s\n", SDL_GetError());
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) {
      std::fprintf(stderr, "velbrin: cannot make the screen texture: %s\n", SDL_GetError());
      return false;
    }
    wakeEvent_ = SDL_RegisterEvents(1);
    if (options.fullscreen) ToggleFullscreen();
    SDL_StartTextInput();
    dirty_ = true;
    return true;
  }

  ~SdlBackend() override {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  }

  // The largest zoom up to the one asked for whose window fits the screen's usable area.
  int FittingZoom(int zoom) const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return zoom;
    const int fits = std::max(1, std::min(usable.w / width_, usable.h / height_));
    if (zoom <= fits) return zoom;
    std::fprintf(stderr, "velbrin: a zoom of %d makes the window larger than the screen (%dx%d); using %d\n", zoom,
                 usable.w, usable.h, fits);
    return fits;
  }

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
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(timeout))) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
    if (TakeRaiseRequest()) Raise();
    if (dirty_) Present();
  }

  void Wake() override {
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
  }

  void ScreenChanged() override { dirty_ = true; }

  void Raise() override {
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
  void Present() {
    dirty_ = false;
    ComposeDeviceScreen(screen_);
    SDL_UpdateTexture(texture_, nullptr, screen_.bits(), screen_.pitch() * 2);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dirty_ = true;
  }

  // With a logical size set, SDL hands mouse events over in device-screen pixels already
  // (zoom and letterbox taken off); mapping them again would divide by the zoom twice.
  void Pointer(int kind, int deviceX, int deviceY) { PostPointer(kind, deviceX, deviceY); }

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
      case SDL_QUIT:
        PostCloseRequest();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) ApplicationFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ApplicationFocus(false);
        else if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostCloseRequest();
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          InvalidateAll();
          dirty_ = true;
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          dirty_ = true;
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
        // Characters arrive as WM_CHAR; Space is the centre press, not a character.
        for (const char* p = e.text.text; *p; ++p) {
          const unsigned char c = static_cast<unsigned char>(*p);
          if (c > ' ' && c < 0x7F && !(SDL_GetModState() & KMOD_CTRL)) PostCharacter(static_cast<char16_t>(c));
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Pointer(1, e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Pointer(0, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        Pointer(2, e.motion.x, e.motion.y);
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
      default:
        break;
    }
  }

  PixelStore screen_{0, 0};  // kept between presents: no allocation per frame
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint32_t wakeEvent_ = 0;
  uint32_t startTicks_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool dirty_ = false;
  uint32_t stickX_ = 0;
  uint32_t stickY_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace

}  // namespace plat::detail

namespace plat {

std::unique_ptr<detail::Backend> CreateSdlBackend(const Options& options) {
  auto backend = std::make_unique<detail::SdlBackend>();
  if (!backend->Open(options)) return nullptr;
  return backend;
}

}  // namespace plat
