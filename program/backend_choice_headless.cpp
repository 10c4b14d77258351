// velbrin-headless: built without SDL, it runs only on the headless backend.
#include "program/backend_choice.h"
#include "platform/headless/headless_backend.h"

plat::BackendMaker ChooseBackend(const plat::Options& options) {
  return options.headless ? plat::CreateHeadlessBackend : plat::CreateNoWindowBackend;
}
