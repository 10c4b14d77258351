// The desktop's answers to the probes: a Smartphone on OS 5.2, with settable answers for tests.
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/power_supply.h"
#include "platform/plat_probes.h"
#include "platform/utf.h"

namespace plat {
namespace {

// Unset optionals mean the machine is asked. A value that was set wins even when it is empty, so
// an owner set to an empty name stays empty.
struct Probes {
  OsVersion version{5, 2, 1236};
  std::u16string platformType = u"SmartPhone";
  long platformError = 0;
  std::u16string oem = u"Velbrin Desktop";
  std::optional<std::u16string> owner;
  std::optional<std::string> powerSupply;
  // The battery as last read, and when.
  std::optional<BatteryState> battery;
  std::chrono::steady_clock::time_point batteryReadAt;
};

constexpr std::chrono::seconds kBatteryReadEvery{30};

// The first source that exists decides: the folder set by a call, then the environment variable,
// then the backend. An empty folder makes ReadBattery report no battery, which keeps headless runs
// independent of the machine they run on.
std::string PowerSupplyFolder(const std::optional<std::string>& set) {
  if (set) return *set;
  if (const char* folder = std::getenv("VELBRIN_POWER_SUPPLY")) return folder;
  const detail::Backend* backend = detail::CurrentBackend();
  return backend && backend->headless() ? std::string() : std::string("/sys/class/power_supply");
}

// The account's full name is the first comma-separated field of its GECOS entry.
std::u16string AccountName() {
  // The strings that found points to live in this buffer, so they are converted before it goes out
  // of scope.
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry; only found tells the two apart.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    std::string full = found->pw_gecos ? found->pw_gecos : "";
    // "Player One,Room 4" gives "Player One"; without a comma, find returns npos and substr keeps
    // the whole text.
    full = full.substr(0, full.find(','));
    while (!full.empty() && full.back() == ' ') full.pop_back();
    if (!full.empty()) return ToUtf16(full);
    if (found->pw_name && *found->pw_name) return ToUtf16(found->pw_name);
  }
  for (const char* variable : {"LOGNAME", "USER"}) {
    const char* login = std::getenv(variable);
    if (login && *login) return ToUtf16(login);
  }
  return {};
}

Probes& probes() {
  static Probes p;
  return p;
}

}  // namespace

OsVersion GetOsVersion() { return probes().version; }

// Either pointer may be null. On failure only the error is written and text keeps its old value.
bool GetPlatformType(std::u16string* text, long* error) {
  if (probes().platformError != 0) {
    if (error) *error = probes().platformError;
    return false;
  }
  if (text) *text = probes().platformType;
  return true;
}

std::u16string GetOemInfo() { return probes().oem; }

void SetOsVersion(OsVersion version) { probes().version = version; }

void SetPlatformType(std::u16string text, long error) {
  probes().platformType = std::move(text);
  probes().platformError = error;
}

void SetOemInfo(std::u16string text) { probes().oem = std::move(text); }

std::u16string GetOwnerName() { return probes().owner ? *probes().owner : AccountName(); }

void SetOwnerName(std::u16string name) { probes().owner = std::move(name); }

BatteryState GetBattery() {
  Probes& p = probes();
  const auto now = std::chrono::steady_clock::now();
  // An answer of no battery is cached too, so the folder is read at most once per period whatever
  // it holds.
  if (!p.battery || now - p.batteryReadAt >= kBatteryReadEvery) {
    p.battery = detail::ReadBattery(PowerSupplyFolder(p.powerSupply));
    p.batteryReadAt = now;
  }
  return *p.battery;
}

void SetPowerSupplyFolder(std::string folder) {
  probes().powerSupply = std::move(folder);
  // Without this the old folder's level could be returned for up to 30 seconds more.
  probes().battery.reset();
}

// Assigning a fresh value restores the defaults and drops the cached battery along with the set
// answers.
void ResetProbes() { probes() = Probes{}; }

}  // namespace plat
