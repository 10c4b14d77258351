// Starts and stops the platform layer: directories, the settings store, the backend.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "framework/platform/backend.h"
#include "framework/platform/backends.h"
#include "framework/platform/device_chrome.h"
#include "framework/platform/instance_guard.h"
#include "framework/platform/plat_init.h"
#include "framework/platform/plat_notices.h"
#include "framework/platform/plat_probes.h"
#include "framework/platform/platform_state.h"
#include "framework/platform/stale_temporaries.h"
#include "framework/platform/window_manager.h"

namespace plat {
namespace {

struct State {
  Options options;
  detail::Paths paths;
  std::unique_ptr<detail::Backend> backend;
  std::vector<DumpWriter> dumpWriters;
  bool raisedOther = false;
};

State& state() {
  static State s;
  return s;
}

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string HomeDir() { return EnvOr("HOME", "."); }

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(0, i);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableDir() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

// The music is installed beside the program's data: next to the program in a build tree,
// in ../share/velbrin for an installed program, else the configured install location.
std::string FindInstallDir() {
  const std::string exe = ExecutableDir();
  for (const std::string& dir : {exe, exe + "/..", exe + "/../share/velbrin"}) {
    if (Exists(dir + "/velbrin-music.s3m")) return dir;
  }
  return VELBRIN_INSTALL_DATA_DIR;
}

// One program per settings directory, decided before any window opens or the store is read:
// a window start asks the running one to come to the front; a scripted run on a directory
// held by another cannot do what it was asked and fails.
bool ClaimSettingsDirectory(const Options& options) {
  State& s = state();
  std::string why;
  switch (detail::ClaimInstance(&why)) {
    case detail::InstanceClaim::Taken:
      return true;
    case detail::InstanceClaim::Failed:
      std::fprintf(stderr, "velbrin: cannot write in the settings directory %s: %s\n", s.paths.settingsDir.c_str(),
                   why.c_str());
      return false;
    case detail::InstanceClaim::HeldByOther:
      break;
  }
  if (!options.headless && detail::AskOtherInstanceToRaise()) {
    std::fprintf(stderr, "Velbrin is already running; brought it to the front\n");
    s.raisedOther = true;
    return false;
  }
  std::fprintf(stderr, "velbrin: another Velbrin is running on the settings directory %s\n",
               s.paths.settingsDir.c_str());
  return false;
}

}  // namespace

namespace detail {

const Paths& CurrentPaths() { return state().paths; }
Backend* CurrentBackend() { return state().backend.get(); }

}  // namespace detail

bool Start(const Options& options) {
  Stop();
  State& s = state();
  s.options = options;
  s.paths.settingsDir = !options.configDir.empty() ? options.configDir
                                                    : EnvOr("XDG_CONFIG_HOME", HomeDir() + "/.config") + "/velbrin";
  s.paths.dataDir = !options.dataDir.empty() ? options.dataDir
                                              : EnvOr("XDG_DATA_HOME", HomeDir() + "/.local/share") + "/velbrin";
  s.paths.installDir = FindInstallDir();
  s.raisedOther = false;
  ResetNotices();
  // Only looking: a settings directory that is not there is an empty store, not made.
  if (!options.readOnly && !MakeDirectories(s.paths.settingsDir)) {
    std::fprintf(stderr, "velbrin: cannot create the settings directory %s\n", s.paths.settingsDir.c_str());
    return false;
  }
  if (options.singleInstance && !ClaimSettingsDirectory(options)) return false;
  if (!options.readOnly) {
    detail::RemoveStaleTemporaries(s.paths.settingsDir);
    detail::RemoveStaleTemporaries(s.paths.dataDir);
  }
  if (options.headless && !options.audioOut.empty()) {
    // Said now, before anything runs, rather than found when the sound starts.
    std::FILE* out = std::fopen(options.audioOut.c_str(), "wb");
    if (!out) {
      std::fprintf(stderr, "velbrin: cannot write the sound output to %s: %s\n", options.audioOut.c_str(),
                   std::strerror(errno));
      return false;
    }
    std::fclose(out);
  }
  detail::BindUiThread();
  s.backend = options.headless ? detail::CreateHeadlessBackend(options) : detail::CreateSdlBackend(options);
  if (!s.backend) return false;
  detail::LoadSettingsStore();
  return true;
}

void Stop() {
  State& s = state();
  detail::ResetWindows();
  detail::ReleaseChromeFonts();
  if (s.backend) detail::CloseSettingsStore();
  s.backend.reset();
  detail::ReleaseInstance();
  s.dumpWriters.clear();
}

bool RaisedOtherInstance() { return state().raisedOther; }

bool IsHeadless() { return state().backend && state().backend->headless(); }

const Options& CurrentOptions() { return state().options; }

uint32_t RandomSeed() {
  detail::Backend* b = detail::CurrentBackend();
  if (b && b->headless()) return detail::HeadlessSeed();
  return static_cast<uint32_t>(std::time(nullptr)) ^ (b ? b->Now() : 0);
}

int RunnerExitStatus() { return detail::HeadlessExitStatus(); }

void AddDumpWriter(DumpWriter writer) { state().dumpWriters.push_back(writer); }

namespace detail {

std::string DumpText() {
  std::string out;
  for (DumpWriter w : state().dumpWriters) w(out);
  return out;
}

}  // namespace detail

}  // namespace plat
