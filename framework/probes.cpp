// Platform and device probes of the shell: the device model and the platform check.
#include <string>

#include "framework/kl_alert.h"
#include "framework/kl_probes.h"
#include "platform/plat_alert.h"
#include "platform/plat_probes.h"
#include "platform/plat_registry.h"

namespace {

constexpr uint16_t kPlatformAlert = 4022;

}  // namespace

bool KLIsDeviceModel(const char16_t* name, bool show) {
  const std::u16string oem = plat::GetOemInfo();
  if (show) plat::MessageBox(0, oem, u"Application Message", MB_OK | MB_SETFOREGROUND);
  return name != nullptr && oem == name;
}

bool KLIsAxiaDevice() { return KLIsDeviceModel(u"AXIA A108", false); }

KLStatus KLCheckPlatform() {
  if ((KLGetPlatformCode() >> 8) == 4) return kKLOk;
  KLAlert(kPlatformAlert);
  return kKLFailed;
}
