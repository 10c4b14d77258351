// velbrin: a window through SDL, or the headless backend with --headless.
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "program/backend_choice.h"

plat::BackendMaker ChooseBackend(const plat::Options& options) {
  return options.headless ? plat::CreateHeadlessBackend : plat::CreateSdlBackend;
}
