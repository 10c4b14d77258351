// Platform and device probes: platform code, OS generation, device model, the platform check,
// and the random-number source.
#include <cstdlib>
#include <string>

#include "framework/kl_alert.h"
#include "framework/kl_probes.h"
#include "framework/platform/plat_alert.h"
#include "framework/platform/plat_probes.h"
#include "framework/platform/plat_registry.h"

namespace {

constexpr uint16_t kPlatformAlert = 4022;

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
  if (KLIsOSVersionAtLeast(4, 20)) return kKLOSGeneration4;
  return plat::GetOsVersion().build >= 11171 ? kKLOSGeneration3Late : kKLOSGeneration3;
}

bool KLIsDeviceModel(const char16_t* name, uint8_t show) {
  const std::u16string oem = plat::GetOemInfo();
  if (show) plat::MessageBox(0, oem, u"Application Message", MB_OK | MB_SETFOREGROUND);
  return name != nullptr && oem == name;
}

bool KLIsAxiaDevice() { return KLIsDeviceModel(u"AXIA A108", 0); }

KLStatus KLCheckPlatform() {
  if ((KLGetPlatformCode() >> 8) == 4) return kKLOk;
  KLAlert(kPlatformAlert);
  return kKLFailed;
}

int32_t KLRandom(int32_t n) {
  if (n < 1) return 0;
  return std::rand() % n;
}
