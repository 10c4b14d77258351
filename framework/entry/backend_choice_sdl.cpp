// velbrin: a window through SDL, or the headless backend with --headless.
#include "framework/entry/backend_choice.h"
#include "framework/platform/headless/headless_backend.h"
#include "framework/platform/sdl/sdl_backend.h"

plat::BackendMaker ChooseBackend(const plat::Options& options) {
  return options.headless ? plat::CreateHeadlessBackend : plat::CreateSdlBackend;
}
