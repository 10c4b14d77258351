// velbrin in the browser: the page's canvas, keys, pointer and Web Audio.
#include "platform/web/web_backend.h"
#include "program/backend_choice.h"

plat::BackendMaker ChooseBackend(const plat::Options&) { return plat::CreateWebBackend; }
