// What the platform says about itself: OS version, platform type text, OEM text.
// The desktop answers as a Smartphone on OS 5.2; tests may change every answer.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

struct OsVersion {
  uint32_t major;
  uint32_t minor;
  uint32_t build;
};
OsVersion GetOsVersion();
// The platform type text ("SmartPhone"); false with *error set when the query fails.
bool GetPlatformType(std::u16string* text, long* error);
std::u16string GetOemInfo();
// The machine's battery for the title bar. A desktop has no phone network, so the bar shows
// no signal.
struct BatteryState {
  bool present = false;
  int percent = 0;  // 0 … 100
  bool charging = false;
};
// Read from the folder VELBRIN_POWER_SUPPLY names, else from /sys/class/power_supply; a
// scripted (headless) run reads only the variable's folder, so that its screens are the same
// on every machine. The answer is kept for half a minute.
BatteryState GetBattery();

// The device owner's name: the full-name field of the desktop account, else the login name;
// empty when neither is known.
std::u16string GetOwnerName();

// Test settings; ResetProbes restores the desktop's answers.
void SetOsVersion(OsVersion version);
void SetPlatformType(std::u16string text, long error = 0);
void SetOemInfo(std::u16string text);
void SetOwnerName(std::u16string name);         // in place of the account's
void SetPowerSupplyFolder(std::string folder);  // in place of the above; empty for none
void ResetProbes();

}  // namespace plat
