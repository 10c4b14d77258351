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
// The device owner's name: the full-name field of the desktop account, else the login name;
// empty when neither is known.
std::u16string GetOwnerName();

// Test settings; ResetProbes restores the desktop's answers.
void SetOsVersion(OsVersion version);
void SetPlatformType(std::u16string text, long error = 0);
void SetOemInfo(std::u16string text);
void SetOwnerName(std::u16string name);  // in place of the account's
void ResetProbes();

}  // namespace plat
