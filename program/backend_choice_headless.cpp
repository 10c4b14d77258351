// velbrin-headless: built without SDL, it runs only on the headless backend.
#include "platform/headless/headless_backend.h"
#include "program/backend_choice.h"

plat::BackendMaker ChooseBackend(const plat::Options& options) {
  return options.headless ? plat::CreateHeadlessBackend : plat::CreateNoWindowBackend;
}
