// The default places of the settings and the saved game: see store_places.h. A relative
// XDG_CONFIG_HOME or XDG_DATA_HOME is ignored, as the XDG rules ask: it would put the store
// wherever the program happened to be started.
#include "platform/internal/store_places.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace plat::detail {
namespace {

// The account's home folder from the password database; empty when it has none.
std::string AccountHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return {};
  return found->pw_dir;
}

// The folder an XDG variable names, or, when it is unset, empty or relative, the fallback.
std::string XdgFolder(const char* name, const std::string& fallback, std::string* unusual) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  if (value[0] == '/') return value;
  if (!unusual->empty()) *unusual += "; ";
  *unusual += std::string(name) + " is not an absolute path ('" + value + "') and is ignored";
  return fallback;
}

}  // namespace

StorePlaces DefaultStorePlaces() {
  StorePlaces places;
  const char* home = std::getenv("HOME");
  std::string homeDir = home && *home ? home : "";
  if (homeDir.empty()) {
    homeDir = AccountHome();
    places.unusual = home ? "HOME is empty" : "HOME is not set";
    places.unusual +=
        homeDir.empty() ? " and the account has no home folder" : ", so the account's home folder is used";
  }
  const std::string config = XdgFolder("XDG_CONFIG_HOME", homeDir.empty() ? "" : homeDir + "/.config", &places.unusual);
  const std::string data =
      XdgFolder("XDG_DATA_HOME", homeDir.empty() ? "" : homeDir + "/.local/share", &places.unusual);
  if (!config.empty()) places.settingsDir = config + "/velbrin";
  if (!data.empty()) places.dataDir = data + "/velbrin";
  return places;
}

}  // namespace plat::detail
