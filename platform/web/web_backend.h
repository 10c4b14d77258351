// The browser backend: the device screen on the page's canvas, the keyboard, mouse and touch
// as the phone's keys and pointer, the page's clock, Web Audio, and the saved files kept in
// the browser's IndexedDB. Built with emscripten only.
#pragma once

#include <memory>

#include "platform/plat_init.h"

namespace plat {

// A BackendMaker for Start.
std::unique_ptr<detail::Backend> CreateWebBackend(const Options& options);

}  // namespace plat
