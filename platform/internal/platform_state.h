// What the platform layer's parts share inside it: the options, directories and backend.
#pragma once

#include <string>

#include "platform/plat_init.h"

namespace plat::detail {

class Backend;

struct Paths {
  std::string settingsDir;
  std::string dataDir;
  std::string installDir;
};

const Paths& CurrentPaths();
Backend* CurrentBackend();  // nullptr before Start

// The settings store's life: loaded at Start, written (if changed) at Stop.
void LoadSettingsStore();
void CloseSettingsStore();

}  // namespace plat::detail
