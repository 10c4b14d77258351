// Creating the two backends, and what the headless one tells the rest of the program.
#pragma once

#include <memory>
#include <string>

#include "framework/platform/backend.h"
#include "framework/platform/plat_init.h"

namespace plat::detail {

std::unique_ptr<Backend> CreateSdlBackend(const Options& options);
std::unique_ptr<Backend> CreateHeadlessBackend(const Options& options);

// The script's seed (or a fixed one), and the exit status the runner asks for.
uint32_t HeadlessSeed();
int HeadlessExitStatus();
// The script asks to start on empty settings and saved game (`fresh`).
bool HeadlessWantsFreshStart();

// The icon the headless backend was given last (nullptr when none), for tests.
const Icon* HeadlessIcon();

// The dump writers' lines.
std::string DumpText();

}  // namespace plat::detail
