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
// The device screen's size from now on (ChangeScreenSize of screen_change.h applies it).
void SetScreenSizeOption(int width, int height);

// The settings store's life: loaded at Start, written (if changed) at Stop.
void LoadSettingsStore();
void CloseSettingsStore();

}  // namespace plat::detail
