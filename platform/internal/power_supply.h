// Inside the platform layer: the battery read from a power-supply folder (the kernel's is
// /sys/class/power_supply).
#pragma once

#include <string>

#include "platform/plat_probes.h"

namespace plat::detail {

// The machine's batteries in the folder, their levels averaged; not present when the folder
// holds none (a desktop on mains, a missing folder).
BatteryState ReadBattery(const std::string& folder);

}  // namespace plat::detail
