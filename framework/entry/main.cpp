// The program: reads the command line, starts the platform layer, runs the framework.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/entry/backend_choice.h"
#include "framework/kl_app.h"
#include "framework/platform/plat_init.h"
#include "game/app_callbacks.h"

namespace {

// Turns the command line into plat::Options, starts the platform layer on the backend chosen from
// them, and runs the framework until it returns. Options are checked before anything starts: a
// mistake there exits with 2, a platform that does not start with 1. After that the exit status
// comes from the script runner or from KLMain.
void PrintHelp() {
  std::printf(
      "usage: velbrin [OPTIONS]\n\n"
      "Velbrin, a colour-matching puzzle game.\n\n"
      "  --zoom N           show the 176 x 220 phone screen N times larger (default 3)\n"
      "  --fullscreen       start in full screen (F11 switches)\n"
      "  --screen WxH       emulate a phone screen of another size\n"
      "  --config-dir DIR   keep settings in DIR (default $XDG_CONFIG_HOME/velbrin)\n"
      "  --data-dir DIR     keep the saved game in DIR (default $XDG_DATA_HOME/velbrin)\n"
      "  --headless         run without a window (with --script)\n"
      "  --script FILE      run the commands of FILE (see README.md)\n"
      "  --audio-out FILE   headless: write the sound output to FILE (WAV)\n"
      "  --help             show this text\n"
      "  --version          show the version\n");
}

bool ParseSize(const char* text, int* width, int* height) {
  int w = 0, h = 0;
  char extra = 0;
  // The trailing %c catches leftovers: "240x320" converts two items and passes, "240x320p"
  // converts three and is refused. The outputs are written only after both checks, so a refused
  // size leaves the options as they were.
  if (std::sscanf(text, "%dx%d%c", &w, &h, &extra) != 2) return false;
  if (w < 96 || h < 96 || w > 4096 || h > 4096) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plat::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures i by reference and advances it, so the loop does not read the value as an option.
    // Whatever follows is taken, even if it starts with dashes.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "velbrin: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintHelp();
      return 0;
    } else if (a == "--version") {
      std::printf("velbrin %s\n", VELBRIN_VERSION);
      return 0;
    } else if (a == "--zoom") {
      options.zoom = std::atoi(value("--zoom"));
      // Text that is not a number comes out of atoi as 0, so this range check refuses it too.
      if (options.zoom < 1 || options.zoom > 16) {
        std::fprintf(stderr, "velbrin: --zoom takes 1 to 16\n");
        return 2;
      }
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
    } else if (a == "--screen") {
      if (!ParseSize(value("--screen"), &options.screenWidth, &options.screenHeight)) {
        std::fprintf(stderr, "velbrin: --screen takes WxH, each 96 to 4096\n");
        return 2;
      }
    } else if (a == "--config-dir") {
      options.configDir = value("--config-dir");
    } else if (a == "--data-dir") {
      options.dataDir = value("--data-dir");
    } else if (a == "--headless") {
      options.headless = true;
    } else if (a == "--script") {
      options.script = value("--script");
    } else if (a == "--audio-out") {
      options.audioOut = value("--audio-out");
    } else {
      std::fprintf(stderr, "velbrin: unknown option %s (try --help)\n", a.c_str());
      return 2;
    }
  }
  // Tested after the loop so that --script and --headless may come in either order.
  if (!options.script.empty() && !options.headless) {
    std::fprintf(stderr, "velbrin: --script needs --headless\n");
    return 2;
  }
  if (!plat::Start(options, ChooseBackend(options))) return 1;
  // Must come before KLMain, which calls the configure callback almost at once.
  KLSetAppCallbacks(GameAppCallbacks());
  const int code = KLMain(nullptr, nullptr, u"", 1);
  const int runner = plat::RunnerExitStatus();
  plat::Stop();
  // A nonzero runner status wins: runner 3 with code 0 exits with 3.
  return runner != 0 ? runner : code;
}
