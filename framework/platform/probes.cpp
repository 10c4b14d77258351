// The desktop's answers to the probes: a Smartphone on OS 5.2, with settable answers for tests.
#include "framework/platform/plat_probes.h"

namespace plat {
namespace {

// Answers the device probes from one shared record, which the setters overwrite and ResetProbes
// puts back to the defaults given here.
struct Probes {
  OsVersion version{5, 2, 1236};
  std::u16string platformType = u"SmartPhone";
  long platformError = 0;
  std::u16string oem = u"Velbrin Desktop";
};

Probes& probes() {
  static Probes p;
  return p;
}

}  // namespace

OsVersion GetOsVersion() { return probes().version; }

bool GetPlatformType(std::u16string* text, long* error) {
  // A non-zero error makes the probe fail before the text is touched, even if a platform type is
  // set.
  if (probes().platformError != 0) {
    if (error) *error = probes().platformError;
    return false;
  }
  if (text) *text = probes().platformType;
  return true;
}

std::u16string GetOemInfo() { return probes().oem; }

void SetOsVersion(OsVersion version) { probes().version = version; }

// Both fields are replaced together, so an error of 0 makes GetPlatformType succeed again.
void SetPlatformType(std::u16string text, long error) {
  probes().platformType = std::move(text);
  probes().platformError = error;
}

void SetOemInfo(std::u16string text) { probes().oem = std::move(text); }

void ResetProbes() { probes() = Probes{}; }

}  // namespace plat
