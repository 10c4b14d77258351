// The whole game on the SDL backend with SDL's dummy video driver, played by finger events
// pushed into SDL's own queue: the backend reads them as it reads a touch screen's.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/internal/window_manager.h"
#include "tests/support/headless.h"

namespace velbrin::test {

// One thing the player does and what shows that it worked. `act` runs once, on the first
// turn of the step; `done` is asked every turn after it until it holds.
struct TouchStep {
  std::string what;
  std::function<void()> act;
  std::function<bool()> done;
  int turns = 1500;          // turns of the driver's 10 ms timer before the step counts as failed
  bool endsProgram = false;  // done when the program ends during the step
};

class GameOnSdl {
 public:
  // Starts the platform on the SDL backend in a window of windowW x windowH pixels.
  GameOnSdl(const TempDir& dir, int windowW, int windowH);
  ~GameOnSdl();
  GameOnSdl(const GameOnSdl&) = delete;
  GameOnSdl& operator=(const GameOnSdl&) = delete;
  bool started() const { return started_; }

  // Runs the game until it ends, taking the steps in turn; the game is closed (as Exit does)
  // after the last step or when one fails. Returns the steps' failures, empty when all held.
  std::vector<std::string> Play(std::vector<TouchStep> steps);

  // The program's state as the scripted runner's dump shows it, read at the start of the turn.
  const std::string& Value(const std::string& name) const;
  // A fault seen inside a step: said in Play's result, and the game is closed.
  void Fail(const std::string& what);
  int Number(const std::string& name) const;
  bool Has(const std::string& name) const { return dump_.count(name) != 0; }

  // Finger events at a device-screen pixel, pushed into SDL's queue with the mouse events SDL
  // makes of a touch: `kind` as plat::PointerKind numbers them (1 down, 2 move, 0 up), `finger` 0
  // the first finger down.
  void Finger(int kind, int deviceX, int deviceY, int finger = 0);
  void Tap(int deviceX, int deviceY) {
    Finger(1, deviceX, deviceY);
    Finger(0, deviceX, deviceY);
  }
  // The device pixel that shows game pixel (x, y), through the screen record's scale and origin.
  plat::detail::ClientArea DevicePixelOfGame(int x, int y) const;  // width and height 1
  void TapGame(int x, int y);
  // The middle of a soft key (0 left, 1 right) on the device screen.
  void TapSoftKey(int key);

  SDL_Window* window() const { return window_; }
  // Resizes the window as a shell or a turned phone would.
  void ResizeWindow(int width, int height);
  // Writes what the window shows now as a PNG; false when it cannot.
  bool SaveWindow(const std::string& path) const;

  // Pen events the game got, in game pixels (kind, x, y), since the last Clear.
  struct Pen {
    int kind, x, y;
  };
  std::vector<Pen>& pens() { return pens_; }

 private:
  friend struct GameOnSdlAccess;
  void Turn();
  void Close();

  bool started_ = false;
  SDL_Window* window_ = nullptr;
  std::map<std::string, std::string> dump_;
  std::vector<TouchStep> steps_;
  size_t step_ = 0;
  int turnsInStep_ = 0;
  bool acted_ = false;
  bool closing_ = false;
  std::vector<std::string> failures_;
  std::vector<Pen> pens_;
};

}  // namespace velbrin::test
