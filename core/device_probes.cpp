// Device probes the engines may read: the platform code and the OS generation, from the
// platform's version and platform type.
#include <string>

#include "core/kl_device.h"
#include "platform/plat_probes.h"
#include "platform/plat_registry.h"

namespace {

// Turns the platform's version and type string into the codes of core/kl_device.h, asking the
// platform at each call and keeping nothing between calls. The platform code needs a major version
// of 3 or more and an exact, case-sensitive type, else it is 0.
uint16_t SmartphoneOfMajor(uint32_t major) {
  if (major == 3) return kKLPlatformSmartphone3;
  if (major == 4) return kKLPlatformSmartphone4;
  return kKLPlatformSmartphone5;
}

}  // namespace

uint16_t KLGetPlatformCode() {
  const plat::OsVersion version = plat::GetOsVersion();
  std::u16string type;
  long error = 0;
  const bool known = plat::GetPlatformType(&type, &error);
  if (version.major < 3) return 0;
  // A denied read of the type still gives a Smartphone code by major version, so major 4 yields
  // 0x403; other failures give 0.
  if (!known) return error == plat::ERROR_ACCESS_DENIED ? SmartphoneOfMajor(version.major) : 0;
  if (version.major == 3) {
    if (type == u"Palm PC2") return kKLPlatformPalmPC;
    if (type == u"PocketPC") return kKLPlatformPocketPC3;
    if (type == u"SmartPhone") return kKLPlatformSmartphone3;
    return 0;
  }
  if (version.major == 4) {
    if (type == u"PocketPC") return kKLPlatformPocketPC4;
    if (type == u"SmartPhone") return kKLPlatformSmartphone4;
    return 0;
  }
  if (type == u"PocketPC") return kKLPlatformPocketPC5;
  if (type == u"SmartPhone") return kKLPlatformSmartphone5;
  return 0;
}

bool KLIsOSVersionAtLeast(uint32_t major, uint32_t minor) {
  const plat::OsVersion version = plat::GetOsVersion();
  return version.major > major || (version.major == major && version.minor >= minor);
}

uint16_t KLGetOSGeneration() {
  // Version 4.10 is still below 4.20, so the build number decides for it as it does for version 3.
  if (KLIsOSVersionAtLeast(4, 20)) return kKLOSGeneration4;
  return plat::GetOsVersion().build >= 11171 ? kKLOSGeneration3Late : kKLOSGeneration3;
}
