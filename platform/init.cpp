// Starts and stops the platform layer: directories, the settings store, the backend.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/backends.h"
#include "platform/internal/device_chrome.h"
#include "platform/internal/instance_guard.h"
#include "platform/internal/output_file.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/recorder.h"
#include "platform/internal/stale_temporaries.h"
#include "platform/internal/stop_signals.h"
#include "platform/internal/store_places.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_init.h"
#include "platform/plat_language.h"
#include "platform/plat_notices.h"
#include "platform/plat_probes.h"

namespace plat {
namespace {

struct State {
  Options options;
  detail::Paths paths;
  std::unique_ptr<detail::Backend> backend;
  std::vector<DumpWriter> dumpWriters;
  std::string freshDir;  // the temporary home of a fresh session, removed at Stop
  bool raisedOther = false;
};

State& state() {
  static State s;
  return s;
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(0, i);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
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
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// The directory itself, without "..": what InstallDir answers and the dump shows.
std::string Canonical(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// The music is installed beside the program's data: next to the program in a build tree,
// at the data directory's place relative to the program once installed (so that a prefix
// that was moved or unpacked anywhere still works), else where the build was set to install.
std::string FindInstallDir() {
  const std::string exe = ExecutableDir();
  for (const std::string& dir : {exe, exe + "/..", exe + "/" VELBRIN_DATA_DIR_FROM_BINDIR}) {
    if (Exists(dir + "/velbrin-music.s3m")) return Canonical(dir);
  }
  return VELBRIN_INSTALL_DATA_DIR;
}

// A fresh session (a recording, or the replay of one) keeps its settings and saved game in
// a new temporary directory, unless the command line names directories of its own.
bool UseFreshDirectories(State& s) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velbrin-fresh-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "velbrin: cannot make a temporary directory for a fresh start\n");
    return false;
  }
  s.freshDir = pattern;
  if (s.options.configDir.empty()) s.paths.settingsDir = pattern + "/config";
  if (s.options.dataDir.empty()) s.paths.dataDir = pattern + "/data";
  return true;
}

// One program per settings directory, decided before any window opens or the store is read:
// a window start asks the running one to come to the front; a scripted run on a directory
// held by another cannot do what it was asked and fails.
bool ClaimSettingsDirectory(const Options& options) {
  State& s = state();
  std::string why;
  switch (detail::ClaimInstance(&why)) {
    case detail::InstanceClaim::Taken: return true;
    case detail::InstanceClaim::Failed:
      std::fprintf(stderr, "velbrin: cannot write in the settings directory %s: %s\n", s.paths.settingsDir.c_str(),
                   why.c_str());
      return false;
    case detail::InstanceClaim::HeldByOther: break;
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

// The settings and data directories: the command line's, else the default places, said when
// they are not the usual ones. False (said) when there is nowhere to keep them.
bool PlaceTheStore(const Options& options, detail::Paths* paths) {
  paths->settingsDir = options.configDir;
  paths->dataDir = options.dataDir;
  if (!paths->settingsDir.empty() && !paths->dataDir.empty()) return true;
  const detail::StorePlaces places = detail::DefaultStorePlaces();
  if (paths->settingsDir.empty()) paths->settingsDir = places.settingsDir;
  if (paths->dataDir.empty()) paths->dataDir = places.dataDir;
  if (paths->settingsDir.empty() || paths->dataDir.empty()) {
    std::fprintf(stderr, "velbrin: %s; name the folders with --config-dir and --data-dir\n", places.unusual.c_str());
    return false;
  }
  if (!places.unusual.empty()) {
    std::fprintf(stderr, "velbrin: %s; the settings are kept in %s and the saved game in %s\n", places.unusual.c_str(),
                 paths->settingsDir.c_str(), paths->dataDir.c_str());
  }
  return true;
}

// The outputs the command line asks for, once the store's places are known and before
// anything is written: none may be one of the program's own files, and each must be
// writable (said now rather than found when the sound starts or the game ends).
bool CheckOutputs(const Options& options) {
  struct Asked {
    const std::string& path;
    const char* option;
    detail::OutputKind kind;
  };
  const Asked asked[] = {{options.audioOut, "--audio-out", detail::OutputKind::AudioOut},
                         {options.record, "--record", detail::OutputKind::Record}};
  for (const Asked& a : asked) {
    if (a.path.empty()) continue;
    const std::string own = detail::OwnFileAt(a.path, a.kind);
    if (!own.empty()) {
      std::fprintf(stderr, "velbrin: %s %s is %s; it would be written over\n", a.option, a.path.c_str(), own.c_str());
      return false;
    }
  }
  if (!options.audioOut.empty()) {
    detail::OutputFile probe;
    std::string why;
    if (!probe.Open(options.audioOut, &why)) {
      std::fprintf(stderr, "velbrin: cannot write the sound output to %s: %s\n", options.audioOut.c_str(), why.c_str());
      return false;
    }
  }
  return true;
}

// One program per data directory too, whatever its settings directory. A data directory that
// cannot be made or locked is left to the saves, which fail and say so.
bool ClaimDataDirectory() {
  const std::string& dir = state().paths.dataDir;
  if (!MakeDirectories(dir)) return true;
  std::string why;
  if (detail::ClaimDataDirectory(dir, &why) != detail::InstanceClaim::HeldByOther) return true;
  std::fprintf(stderr, "velbrin: another Velbrin is running on the data directory %s\n", dir.c_str());
  return false;
}

// Called by the stop signals' watcher thread: the backend's wait ends, as for a message
// posted from another thread.
void WakeTheLoop() {
  if (detail::Backend* b = detail::CurrentBackend()) b->Wake();
}

}  // namespace

namespace detail {

const Paths& CurrentPaths() { return state().paths; }
void SetScreenSizeOption(int width, int height) {
  state().options.screenWidth = width;
  state().options.screenHeight = height;
}
Backend* CurrentBackend() { return state().backend.get(); }

}  // namespace detail

bool Start(const Options& options, BackendMaker maker) {
  Stop();
  State& s = state();
  s.options = options;
  if (!PlaceTheStore(options, &s.paths)) return false;
  s.paths.installDir = FindInstallDir();
  s.raisedOther = false;
  ResetNotices();
  detail::BindUiThread();
  // A headless run reads its script first, since the script may ask for a fresh start, which
  // moves the settings elsewhere before they are claimed; a window opens only once they are.
  if (options.headless) {
    s.backend = maker(options);
    if (!s.backend) return false;
  }
  // The language comes before anything loads a text or a picture: the command line's, else the
  // script's, else the locale's.
  const std::string scriptLanguage = s.backend ? s.backend->ScriptLanguage() : std::string();
  SetLanguage(ChooseLanguage(!options.language.empty() ? options.language : scriptLanguage,
                             [](const char* name) -> const char* { return std::getenv(name); }));
  const bool ownDirectories = !options.configDir.empty() && !options.dataDir.empty();
  const bool fresh = options.headless ? s.backend->WantsFreshStart() : !options.record.empty();
  if (fresh && !ownDirectories && !UseFreshDirectories(s)) {
    Stop();
    return false;
  }
  if (!CheckOutputs(options)) {
    Stop();
    return false;
  }
  // Only looking: a settings directory that is not there is an empty store, not made.
  if (!options.readOnly && !MakeDirectories(s.paths.settingsDir)) {
    std::fprintf(stderr, "velbrin: cannot create the settings directory %s\n", s.paths.settingsDir.c_str());
    Stop();
    return false;
  }
  if (options.singleInstance && (!ClaimSettingsDirectory(options) || !ClaimDataDirectory())) {
    Stop();
    return false;
  }
  if (!options.readOnly) {
    detail::RemoveStaleTemporaries(s.paths.settingsDir);
    detail::RemoveStaleTemporaries(s.paths.dataDir);
  }
  // The store is read before the window opens: the window's size is kept there.
  detail::LoadSettingsStore();
  if (!options.headless) {
    s.backend = maker(options);
    if (!s.backend) {
      Stop();
      return false;
    }
  }
  const bool freshScript = fresh && options.configDir.empty() && options.dataDir.empty();
  if (!options.record.empty() && !detail::StartRecording(options.record, freshScript)) {
    Stop();
    return false;
  }
  // The program itself ends on a stop signal as Exit does; tests and tools keep the defaults.
  // Caught from here on, once the backend the watcher wakes is there (before, a signal ends
  // the program with nothing loaded yet to store).
  if (options.singleInstance) detail::CatchStopSignals(WakeTheLoop);
  return true;
}

std::unique_ptr<detail::Backend> CreateNoWindowBackend(const Options&) {
  std::fprintf(stderr, "velbrin: this build has no window; run it with --headless --script FILE\n");
  return nullptr;
}

void Stop() {
  State& s = state();
  detail::ReleaseStopSignals();  // before the backend goes: the watcher wakes it
  detail::ResetWindows();
  detail::ReleaseChromeFonts();
  if (s.backend) {
    s.backend->Closing();
    detail::CloseSettingsStore();
  }
  s.backend.reset();
  detail::StopRecording();
  detail::ReleaseInstance();
  s.dumpWriters.clear();
  SetLanguage("en");
  if (!s.freshDir.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(s.freshDir, ignored);
    s.freshDir.clear();
  }
}

bool RaisedOtherInstance() { return state().raisedOther; }

bool IsHeadless() { return state().backend && state().backend->headless(); }

const Options& CurrentOptions() { return state().options; }

uint32_t RandomSeed() {
  detail::Backend* b = detail::CurrentBackend();
  const uint32_t seed = b ? b->Seed() : static_cast<uint32_t>(std::time(nullptr));
  detail::RecordSeed(seed);
  detail::RecordLanguage(CurrentLanguage());
  return seed;
}

int RunnerExitStatus() {
  detail::Backend* b = detail::CurrentBackend();
  const int status = b ? b->ExitStatus() : 0;
  // A scripted run cut short by a signal did not run its script: the shell's status for it.
  if (status == 0 && b && b->headless() && detail::StopSignalSeen() != 0) return 128 + detail::StopSignalSeen();
  return status;
}

void AddDumpWriter(DumpWriter writer) {
  std::vector<DumpWriter>& writers = state().dumpWriters;
  if (std::find(writers.begin(), writers.end(), writer) == writers.end()) writers.push_back(writer);
}

namespace detail {

std::string DumpText() {
  std::string out;
  for (DumpWriter w : state().dumpWriters) w(out);
  return out;
}

}  // namespace detail

}  // namespace plat
