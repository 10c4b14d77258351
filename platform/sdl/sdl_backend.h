// The SDL backend: a real window showing the device screen, the keyboard, mouse and game
// controllers as the phone's keys and pointer, and SDL's audio output.
#pragma once

#include <memory>

#include "platform/plat_init.h"

namespace plat {

// A BackendMaker for Start; nullptr (with a message on stderr) when SDL cannot open a window.
std::unique_ptr<detail::Backend> CreateSdlBackend(const Options& options);

}  // namespace plat
