// The game on the SDL backend's dummy video driver, driven by pushed finger events from a
// timer of its own: the timer keeps running while a popup or a dialog is open, when the
// game's frames stop.
#include "tests/sdl/game_on_sdl.h"

#include <cstdlib>
#include <sstream>

#include "core/kl_records.h"
#include "framework/kl_app.h"
#include "game/app/app_callbacks.h"
#include "gfx/screen.h"
#include "platform/internal/backends.h"
#include "platform/internal/ui_dump.h"
#include "platform/plat_init.h"
#include "platform/plat_screen.h"
#include "platform/plat_window.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_scale.h"

namespace velbrin::test {

// Play runs the real game with two of its callbacks wrapped: the start wrapper adds a window with
// a timer, and the pen wrapper records each event before the game gets it. Every timer message
// leads to Turn, which rereads the state dump and then moves the current step on by one stage:
// act, ask, or count towards failure. Steps push finger events into SDL's queue and see their
// effect in a later turn through the dump or the recorded pens. The callbacks are free functions
// and find the playing object through one global, so only one object can play at a time.
struct GameOnSdlAccess {
  static void Turn(GameOnSdl& game) { game.Turn(); }
  static void Pen(GameOnSdl& game, int kind, int x, int y) { game.pens_.push_back({kind, x, y}); }
};

namespace {

constexpr uint32_t kDriverTimer = 1;
// Null outside Play, when the timer procedure and the pen wrapper just pass their events on.
GameOnSdl* gActive = nullptr;
KLAppCallbacks gGame{};

int32_t DriverProc(plat::Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  if (id == WM_TIMER && gActive) GameOnSdlAccess::Turn(*gActive);
  return plat::DefWindowProc(window, id, wParam, lParam);
}

KLStatus StartThenDrive() {
  // The game starts first, and its status is what the framework gets back, whatever happens to the
  // driver window.
  const KLStatus status = gGame.start();
  // Owned by the main window, so that closing the program goes to the main window.
  plat::RegisterWindowClass(u"touch-driver", DriverProc);
  const plat::Window driver = plat::CreateWindow(u"touch-driver", u"", 0, gKLContext.mainWindow);
  // At 10 ms a turn, a step's default 1500 turns come to about 15 seconds.
  plat::SetTimer(driver, kDriverTimer, 10);
  return status;
}

void PenThenGame(KLPenKind kind, int16_t x, int16_t y) {
  if (gActive) GameOnSdlAccess::Pen(*gActive, static_cast<int>(kind), x, y);
  gGame.penEvent(kind, x, y);
}

const std::string kNone;

}  // namespace

GameOnSdl::GameOnSdl(const TempDir& dir, int windowW, int windowH) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::Options options;
  options.configDir = dir.File("config");
  options.dataDir = dir.File("data");
  if (!plat::Start(options, plat::CreateSdlBackend)) return;
  // The backend creates the window itself, so it is looked up by SDL's id: the lowest id below 64
  // that names a window.
  for (uint32_t id = 1; id < 64 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
  if (!window_) return;
  ResizeWindow(windowW, windowH);
  started_ = true;
}

GameOnSdl::~GameOnSdl() {
  // Cleared before the platform stops, so that a late timer message cannot run a turn on an object
  // being destroyed.
  gActive = nullptr;
  plat::Stop();
}

std::vector<std::string> GameOnSdl::Play(std::vector<TouchStep> steps) {
  steps_ = std::move(steps);
  step_ = 0;
  gActive = this;
  gGame = GameAppCallbacks();
  KLAppCallbacks driven = gGame;
  driven.start = StartThenDrive;
  driven.penEvent = PenThenGame;
  KLSetAppCallbacks(driven);
  KLMain(nullptr, nullptr, u"", 1);
  gActive = nullptr;
  // With closing_ unset the program ended by itself, which is right only during a step marked
  // endsProgram or after the last step.
  if (!closing_ && step_ < steps_.size() && !steps_[step_].endsProgram)
    failures_.push_back("the game ended during '" + steps_[step_].what + "'");
  return failures_;
}

void GameOnSdl::Turn() {
  if (closing_) return;
  dump_.clear();
  // As the scripted runner's dump shows it: the writers', then the open popup and dialog.
  std::string text = plat::detail::DumpText();
  plat::detail::AppendPopupDump(text);
  plat::detail::AppendDialogDump(text);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Splits at the first '=', so "a=b=c" gives the name "a" and the value "b=c"; a line without
    // one is dropped.
    if (const size_t eq = line.find('='); eq != std::string::npos) dump_[line.substr(0, eq)] = line.substr(eq + 1);
  }
  if (step_ >= steps_.size()) return Close();
  TouchStep& step = steps_[step_];
  if (!acted_) {
    acted_ = true;
    turnsInStep_ = 0;
    if (step.act) step.act();
    return;  // what it pushed is read by the backend before the next turn
  }
  // A step without `done` passes here, on the turn after its act.
  if (!step.done || step.done()) {
    ++step_;
    acted_ = false;
    return;
  }
  if (++turnsInStep_ > step.turns) {
    Fail("step '" + step.what + "' did not happen");
  }
}

void GameOnSdl::Fail(const std::string& what) {
  // Only the first failure closes the game; what follows from it is not reported.
  if (closing_) return;
  failures_.push_back(what);
  Close();
}

void GameOnSdl::Close() {
  // Set before the request is posted, so that turns arriving while the program shuts down do
  // nothing.
  closing_ = true;
  plat::detail::PostCloseRequest();
}

const std::string& GameOnSdl::Value(const std::string& name) const {
  auto it = dump_.find(name);
  return it == dump_.end() ? kNone : it->second;
}

// A name missing from the dump also reads as 0; use Has where that matters.
int GameOnSdl::Number(const std::string& name) const { return std::atoi(Value(name).c_str()); }

void GameOnSdl::Finger(int kind, int deviceX, int deviceY, int finger) {
  const plat::ScreenSize screen = plat::GetScreenSize();
  int surfaceW = 0, surfaceH = 0, windowW = 0, windowH = 0;
  SDL_GetWindowSizeInPixels(window_, &surfaceW, &surfaceH);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  // Device pixels go through the letterbox to surface pixels, then to window coordinates, which
  // can differ in scale. With zoom 2, no border and equal sizes, device x 10 becomes 20 + 1 = 21.
  const plat::Letterbox box = plat::FitLetterbox(screen.width, screen.height, surfaceW, surfaceH);
  // The middle of the device pixel, in the window's coordinates.
  const float x = (box.x + deviceX * box.zoom + box.zoom / 2.0f) * windowW / surfaceW;
  const float y = (box.y + deviceY * box.zoom + box.zoom / 2.0f) * windowH / surfaceH;
  SDL_Event e{};
  e.type = kind == 1 ? SDL_FINGERDOWN : kind == 0 ? SDL_FINGERUP : SDL_FINGERMOTION;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  // SDL wants 0 to 1 across the window. The quarter keeps float rounding from dropping a whole
  // coordinate to the one below: 21.25 / 360 times 360 still truncates to 21.
  e.tfinger.x = (x + 0.25f) / windowW;
  e.tfinger.y = (y + 0.25f) / windowH;
  e.tfinger.pressure = kind == 0 ? 0.0f : 1.0f;
  e.tfinger.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
  // SDL makes mouse events of the first finger's touches too; they must not count again.
  if (finger != 0) return;
  SDL_Event mouse{};
  if (kind == 2) {
    mouse.type = SDL_MOUSEMOTION;
    mouse.motion.which = SDL_TOUCH_MOUSEID;
    mouse.motion.state = SDL_BUTTON_LMASK;
    mouse.motion.x = static_cast<int>(x);
    mouse.motion.y = static_cast<int>(y);
  } else {
    mouse.type = kind == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.state = kind == 1 ? SDL_PRESSED : SDL_RELEASED;
    mouse.button.clicks = 1;
    mouse.button.x = static_cast<int>(x);
    mouse.button.y = static_cast<int>(y);
  }
  // windowID lies at the same place in SDL's motion and button events, so this one assignment
  // serves both.
  mouse.button.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&mouse);
}

plat::detail::ClientArea GameOnSdl::DevicePixelOfGame(int x, int y) const {
  const plat::detail::ClientArea area = plat::detail::GetClientArea();
  // The first client pixel that the window procedure maps back onto the game pixel.
  auto client = [](int game, int origin) {
    if (!gKLScreen.scaling) return game - origin;
    // Rounds up, because rounding down would hit the game pixel before. At a scale of 1.5, game
    // pixel 3 starts at 4.5: client pixel 5 maps back to 3, but 4 maps to 2.
    int c = (game * gKLScreen.scale + kKLScaleOne - 1) / kKLScaleOne - origin;
    while ((c + origin) * kKLScaleOne / gKLScreen.scale < game) ++c;
    return c;
  };
  return {area.x + client(x, gKLScreen.originX), area.y + client(y, gKLScreen.originY), 1, 1};
}

void GameOnSdl::TapGame(int x, int y) {
  const plat::detail::ClientArea at = DevicePixelOfGame(x, y);
  Tap(at.x, at.y);
}

void GameOnSdl::TapSoftKey(int key) {
  const plat::detail::ClientArea area = plat::detail::GetClientArea();
  const plat::ScreenSize screen = plat::GetScreenSize();
  const int barTop = area.y + area.height;
  Tap(key == 0 ? area.width / 4 : area.width * 3 / 4, barTop + (screen.height - barTop) / 2);
}

void GameOnSdl::ResizeWindow(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool GameOnSdl::SaveWindow(const std::string& path) const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  SDL_Surface* packed = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB565, 0);
  if (!packed) return false;
  plat::PixelStore store(packed->w, packed->h);
  for (int y = 0; y < packed->h; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so each row is found by it.
    const auto* row =
        reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(packed->pixels) + y * packed->pitch);
    std::copy(row, row + packed->w, store.row(y));
  }
  SDL_FreeSurface(packed);
  return plat::WritePng(store, path.c_str());
}

}  // namespace velbrin::test
