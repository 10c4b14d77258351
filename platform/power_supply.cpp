// The machine's battery as the kernel's power-supply folder describes it: one subfolder per
// supply, each with a `type` file; a battery's level is its `capacity` in percent, or failing
// that its energy or charge now against full.
#include "platform/internal/power_supply.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace plat::detail {
namespace {

// The first line of a small attribute file; empty when it cannot be read.
std::string Attribute(const std::filesystem::path& supply, const char* name) {
  std::ifstream in(supply / name);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

std::optional<long long> Number(const std::filesystem::path& supply, const char* name) {
  const std::string text = Attribute(supply, name);
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The level of one battery in percent, when it says.
std::optional<int> Level(const std::filesystem::path& supply) {
  if (const std::optional<long long> capacity = Number(supply, "capacity")) {
    return static_cast<int>(std::min<long long>(*capacity, 100));
  }
  for (const auto& [now, full] : {std::pair{"energy_now", "energy_full"}, std::pair{"charge_now", "charge_full"}}) {
    const std::optional<long long> n = Number(supply, now), f = Number(supply, full);
    if (n && f && *f > 0) return static_cast<int>(std::min<long long>(*n * 100 / *f, 100));
  }
  return std::nullopt;
}

}  // namespace

BatteryState ReadBattery(const std::string& folder) {
  BatteryState state;
  if (folder.empty()) return state;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return state;
  int levels = 0, sum = 0;
  for (const std::filesystem::directory_entry& entry : it) {
    const std::filesystem::path supply = entry.path();
    // A wireless mouse's or a headset's battery is the device's, not the machine's.
    if (Attribute(supply, "type") != "Battery" || Attribute(supply, "scope") == "Device") continue;
    if (Attribute(supply, "present") == "0") continue;
    const std::optional<int> level = Level(supply);
    if (!level) continue;
    sum += *level;
    ++levels;
    if (Attribute(supply, "status") == "Charging") state.charging = true;
  }
  if (levels == 0) return state;
  state.present = true;
  state.percent = sum / levels;
  return state;
}

}  // namespace plat::detail
