// Starting and stopping the platform layer: the command line's choices and the backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

struct Options {
  bool headless = false;
  std::string script;     // headless: the scripted runner's file
  std::string audioOut;   // headless: write the sound output into this WAV file
  std::string record;     // write the session as a script for the headless runner
  std::string configDir;  // settings directory; empty: $XDG_CONFIG_HOME/velbrin
  std::string dataDir;    // SaveDir; empty: $XDG_DATA_HOME/velbrin
  std::string language;   // --language; empty: the script's, else the environment's (plat_language.h)
  int screenWidth = 176;
  int screenHeight = 220;
  // A window taller than the screen (full screen on a phone) shows a screen of its own shape;
  // a size the command line gave stays as it is.
  bool screenFollowsWindow = true;
  int zoom = 0;  // 0: the size the window had last time, else the largest that fits comfortably
  bool fullscreen = false;
  // Only looking (kltool): no directory is made, nothing is written, kept aside or removed.
  bool readOnly = false;
  // The program itself: one instance per settings directory (see Start).
  bool singleInstance = false;
};

namespace detail {
class Backend;
}
// Makes a backend: CreateSdlBackend (sdl/sdl_backend.h) or CreateHeadlessBackend
// (headless/headless_backend.h); nullptr, with a message on stderr, when it cannot.
using BackendMaker = std::unique_ptr<detail::Backend> (*)(const Options& options);

// Starts the platform on the backend that maker makes; false (with a message on stderr) if it
// cannot, or if another instance holds the settings directory (see RaisedOtherInstance).
bool Start(const Options& options, BackendMaker maker);
// The BackendMaker of a program built without a window: says so and makes none.
std::unique_ptr<detail::Backend> CreateNoWindowBackend(const Options& options);
// Start ended because another instance runs on the settings directory, and that one was
// asked to come to the front: the program has done what was asked of it.
bool RaisedOtherInstance();
// Releases everything the platform holds; safe to call when not started.
void Stop();
// The platform runs on the headless backend.
bool IsHeadless();
const Options& CurrentOptions();
// Seed for the random generator at start-up: the tick count, or the script's `seed`.
uint32_t RandomSeed();
// Set when the scripted runner stopped on an error; the program's exit status.
int RunnerExitStatus();
// An output asked for (--audio-out, --record, a shot) could not be written whole; it has
// been said, and the program ends non-zero.
bool OutputFailed();

// What stores the program's state at once, when its display goes away and its own stop cannot
// run: the shell registers it; it must not call into the display.
void SetStoreAtOnce(void (*store)());

// The scripted runner's `dump` prints "name=value" lines; each part of the program that has
// something to show adds a writer, which appends its lines to out. Adding a writer that is
// already there changes nothing; the writers are dropped when the platform stops.
using DumpWriter = void (*)(std::string& out);
void AddDumpWriter(DumpWriter writer);

}  // namespace plat
