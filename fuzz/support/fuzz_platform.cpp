// The fuzz targets' shared start-up: the headless platform in a scratch directory of its own.
#include "fuzz/support/fuzz_platform.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/kl_app.h"
#include "gfx/planes.h"
#include "platform/headless/headless_backend.h"
#include "platform/plat_init.h"
#include "platform/plat_resources.h"

namespace velbrin::fuzz {
namespace {

std::string gScratch;

// Only the directory goes at exit: the platform's own records may already be destroyed then.
void RemoveScratch() {
  std::error_code ignored;
  if (!gScratch.empty()) std::filesystem::remove_all(gScratch, ignored);
}

}  // namespace

void StartPlatformOnce() {
  if (!gScratch.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "velbrin-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("velbrin fuzz: cannot make a scratch directory");
    std::abort();
  }
  gScratch = pattern + "/";
  std::atexit(RemoveScratch);
  plat::Options options;
  options.headless = true;
  options.configDir = gScratch + "config";
  options.dataDir = gScratch + "data";
  KLResetFramework();
  if (!plat::Start(options, plat::CreateHeadlessBackend)) {
    std::fprintf(stderr, "velbrin fuzz: the headless platform does not start\n");
    std::abort();
  }
  // The stores' key paths, as the main window's creation sets them, so that data files go to
  // the scratch SaveDir and nowhere else.
  plat::LoadStringInto(7422, gKLContext.userKey, 512);
  plat::LoadStringInto(7423, gKLContext.installKey, 512);
}

const char* ScratchDirectory() { return gScratch.c_str(); }

}  // namespace velbrin::fuzz

namespace velbrin::fuzz {

void StartGraphicsOnce() {
  static bool started = false;
  if (started) return;
  StartPlatformOnce();
  if (KLStartGraphics() < 0 || KLCreatePlane(kDrawingPlane, 240, 268, true) < 0 || KLDrawToPlane(kDrawingPlane) < 0) {
    std::fprintf(stderr, "velbrin fuzz: the graphics engine does not start\n");
    std::abort();
  }
  started = true;
}

}  // namespace velbrin::fuzz
