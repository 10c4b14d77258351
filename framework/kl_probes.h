// Platform and device probes of the shell, and the random-number source of the game.
#pragma once

#include <cstdint>

#include "core/kl_device.h"
#include "core/kl_types.h"

// show: also shows the device model in a message box.
bool KLIsDeviceModel(const char16_t* name, bool show);
bool KLIsAxiaDevice();
KLStatus KLCheckPlatform();

// A pseudo-random value in 0 … n − 1 from the C library's rand(); 0 when n is below 1.
int32_t KLRandom(int32_t n);
