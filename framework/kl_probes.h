// Platform and device probes of the shell.
#pragma once

#include <cstdint>

#include "core/kl_device.h"
#include "core/kl_types.h"

// show: also shows the device model in a message box.
bool KLIsDeviceModel(const char16_t* name, bool show);
bool KLIsAxiaDevice();
KLStatus KLCheckPlatform();
