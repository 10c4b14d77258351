// The headless backend: a virtual clock, input from a script, the device screen readable and
// written to PNG files, sound written to a WAV file. Needs no display and no SDL.
#pragma once

#include <memory>

#include "platform/plat_init.h"

namespace plat {

// A BackendMaker for Start; nullptr (with a message on stderr) when the script cannot be read.
std::unique_ptr<detail::Backend> CreateHeadlessBackend(const Options& options);

namespace detail {
struct Icon;
// Tests: the icon the headless backend was given last (nullptr when none).
const Icon* HeadlessIcon();
}  // namespace detail

}  // namespace plat
