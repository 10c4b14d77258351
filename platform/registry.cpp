// The registry stand-in. The per-user root is kept in memory and written to its text file,
// atomically, whenever a key is flushed or closed after a change (or once, when writes held
// together are released). A file that cannot be read or parsed, or that holds a value of the
// wrong length, is kept aside under a new name before anything is written over it; when it
// cannot be kept aside, nothing is written over it at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

#include "platform/internal/platform_state.h"
#include "platform/internal/registry_file.h"
#include "platform/path_bytes.h"
#include "platform/plat_files.h"
#include "platform/plat_init.h"
#include "platform/plat_notices.h"
#include "platform/plat_read.h"
#include "platform/plat_registry.h"
#include "platform/utf.h"

namespace plat {
namespace {

constexpr RegKey kMachineKeyBase = 0x80000000u;

struct OpenKey {
  RegRoot root;
  std::string path;
};

struct Store {
  bool loaded = false;
  bool dirty = false;
  detail::StoreKeys keys;
  std::map<RegKey, OpenKey> open;
  RegKey next = 1;
  int holds = 0;           // RegHoldWrites not yet released: changes wait to be written together
  bool keptAside = false;  // the loaded file has been kept aside already
  bool frozen = false;     // a damaged file that could not be kept aside: never written over
};

Store& store() {
  static Store s;
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Key paths and value names compare without regard to case, as the phone's registry does.
template <typename Map>
auto FindNoCase(Map& map, const std::string& name) {
  const std::string wanted = Lower(name);
  return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return Lower(entry.first) == wanted; });
}

std::map<std::string, detail::StoredValue>* KeyValues(RegKey key, bool create) {
  auto it = store().open.find(key);
  if (it == store().open.end() || it->second.root != RegRoot::CurrentUser) return nullptr;
  auto found = FindNoCase(store().keys, it->second.path);
  if (found != store().keys.end()) return &found->second;
  if (!create) return nullptr;
  return &store().keys[it->second.path];
}

std::string SystemError(int error) { return std::strerror(error); }

// A name beside path, "path.damaged-DATE[-n]", that is not taken yet.
std::string AsideName(const std::string& path) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = path + ".damaged-" + stamp;
  struct stat st {};
  for (int n = 1; ::lstat(aside.c_str(), &st) == 0; ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  return aside;
}

// A byte-for-byte copy of path at aside, synced; false with *why.
bool CopyFile(const std::string& path, const std::string& aside, std::string* why) {
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = in < 0 ? -1 : ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool ok = in >= 0 && out >= 0;
  char buffer[8192];
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ok = ::write(out, buffer, static_cast<size_t>(n)) == n;
  }
  ok = ok && ::fsync(out) == 0;
  if (!ok) *why = SystemError(errno);
  if (in >= 0) ::close(in);
  if (out >= 0 && ::close(out) != 0 && ok) {
    ok = false;
    *why = SystemError(errno);
  }
  if (!ok && out >= 0) ::unlink(aside.c_str());
  return ok;
}

// Keeps the settings file aside, saying what is wrong with it. A file that cannot be used
// at all is moved; one still in use is linked (or copied), so that it stays whole until its
// replacement is in place. When it cannot be kept, nothing is ever written over it.
void KeepStoreAside(const std::string& problem, bool move) {
  Store& s = store();
  const std::string path = SettingsFilePath();
  const std::string aside = AsideName(path);
  std::string why;
  bool kept = false;
  if (move) {
    kept = std::rename(path.c_str(), aside.c_str()) == 0;
    if (!kept) why = SystemError(errno);
  } else {
    kept = ::link(path.c_str(), aside.c_str()) == 0 || CopyFile(path, aside, &why);
  }
  if (kept) {
    s.keptAside = true;
    PostNotice(NoticeKind::SettingsKeptAside, {path, problem, aside},
               "settings file " + path + " " + problem + "; kept as " + aside +
                   (move ? ", starting on defaults" : ", that value starts on its default"));
  } else {
    s.frozen = true;
    PostNotice(NoticeKind::SettingsNotKeptAside, {path, problem, why},
               "settings file " + path + " " + problem + " and cannot be kept aside (" + why +
                   "); starting on defaults, and nothing is saved over it");
  }
}

bool WriteStoreFile() {
  const std::string path = SettingsFilePath();
  if (store().frozen || CurrentOptions().readOnly) {
    PostNotice(NoticeKind::SettingsNotSaved, {path, "it is kept as it is"},
               "the settings are not saved: " + path + " is kept as it is");
    return false;
  }
  const std::string text = detail::FormatStore(store().keys);
  File* file = OpenFile(PathToUtf16(path), FileMode::CreateAlways);
  bool saved = file != nullptr;
  if (file) {
    saved = WriteFile(file, text.data(), static_cast<uint32_t>(text.size())) == static_cast<long>(text.size());
    saved = CloseFile(file) && saved;
  }
  if (!saved) {
    const std::string why = LastFileError();
    PostNotice(NoticeKind::SettingsNotSaved, {path, why}, "the settings could not be saved to " + path + ": " + why);
    return false;
  }
  SaveSucceeded(NoticeKind::SettingsNotSaved);
  return true;
}

// Writes the store if it changed; while writes are held, the release writes it.
bool CommitStore() {
  Store& s = store();
  if (!s.dirty || s.holds > 0) return true;
  if (!WriteStoreFile()) return false;
  s.dirty = false;
  return true;
}

std::u16string MachineValue(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "installdir") return PathToUtf16(InstallDirectory());
  // The framework's directory call refuses names shorter than two characters: "d" goes as "./d".
  if (n == "savedir") {
    const std::string dir = DataDirectory();
    return PathToUtf16(dir.size() == 1 && dir != "/" ? "./" + dir : dir);
  }
  return {};
}

}  // namespace

namespace detail {

void LoadSettingsStore() {
  Store& s = store();
  s = Store{};
  s.loaded = true;
  const std::string path = SettingsFilePath();
  std::string problem;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return;  // a first start
    problem = "cannot be read (" + SystemError(errno) + ")";
  } else {
    std::string text, why;
    if (!ReadRegularFile(path, kSettingsFileCeiling, &text, &why)) {
      problem = why == "it is a directory" ? "is a directory" : "cannot be read (" + why + ")";
    } else {
      int line = 0;
      auto keys = ParseStore(text, &line);
      if (keys) {
        s.keys = std::move(*keys);
        return;
      }
      problem = "is damaged (line " + std::to_string(line) + ")";
    }
  }
  if (CurrentOptions().readOnly) {
    // Only looking: say what is wrong and leave the file alone.
    s.frozen = true;
    std::fprintf(stderr, "velbrin: settings file %s %s\n", path.c_str(), problem.c_str());
    return;
  }
  KeepStoreAside(problem, true);
}

void CloseSettingsStore() {
  Store& s = store();
  s.holds = 0;
  if (s.loaded) CommitStore();
  s = Store{};
}

}  // namespace detail

long RegCreateKey(RegRoot root, std::u16string_view path, RegKey* key) {
  if (!key) return ERROR_INVALID_PARAMETER;
  if (root == RegRoot::LocalMachine) return ERROR_ACCESS_DENIED;
  Store& s = store();
  const std::string p = ToUtf8(path);
  if (FindNoCase(s.keys, p) == s.keys.end()) {
    s.keys[p];
    s.dirty = true;
  }
  *key = s.next++;
  s.open[*key] = {root, p};
  return ERROR_SUCCESS;
}

long RegOpenKey(RegRoot root, std::u16string_view path, RegKey* key) {
  if (!key) return ERROR_INVALID_PARAMETER;
  Store& s = store();
  const std::string p = ToUtf8(path);
  if (root == RegRoot::CurrentUser && FindNoCase(s.keys, p) == s.keys.end()) return ERROR_FILE_NOT_FOUND;
  *key = s.next++ | (root == RegRoot::LocalMachine ? kMachineKeyBase : 0);
  s.open[*key] = {root, p};
  return ERROR_SUCCESS;
}

long RegQueryValue(RegKey key, std::u16string_view name, uint32_t* type, uint8_t* data, uint32_t* size) {
  auto open = store().open.find(key);
  if (open == store().open.end()) return ERROR_INVALID_PARAMETER;
  std::vector<uint8_t> bytes;
  uint32_t valueType = REG_SZ;
  if (open->second.root == RegRoot::LocalMachine) {
    const std::u16string text = MachineValue(ToUtf8(name));
    if (text.empty()) return ERROR_FILE_NOT_FOUND;
    for (char16_t c : text) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
  } else {
    auto* values = KeyValues(key, false);
    if (!values) return ERROR_FILE_NOT_FOUND;
    auto it = FindNoCase(*values, ToUtf8(name));
    if (it == values->end()) return ERROR_FILE_NOT_FOUND;
    bytes = it->second.data;
    valueType = it->second.type;
  }
  if (type) *type = valueType;
  if (!size) return ERROR_INVALID_PARAMETER;
  const uint32_t room = *size;
  *size = static_cast<uint32_t>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (bytes.size() > room) return ERROR_MORE_DATA;
  std::copy(bytes.begin(), bytes.end(), data);
  return ERROR_SUCCESS;
}

long RegSetValue(RegKey key, std::u16string_view name, uint32_t type, const uint8_t* data, uint32_t size) {
  auto* values = KeyValues(key, true);
  if (!values) return ERROR_ACCESS_DENIED;
  if (size > 0 && !data) return ERROR_INVALID_PARAMETER;
  const std::string n = ToUtf8(name);
  auto it = FindNoCase(*values, n);
  detail::StoredValue value{type, std::vector<uint8_t>(data, data + size)};
  if (it != values->end())
    it->second = std::move(value);
  else
    (*values)[n] = std::move(value);
  store().dirty = true;
  return ERROR_SUCCESS;
}

long RegDeleteValue(RegKey key, std::u16string_view name) {
  auto* values = KeyValues(key, false);
  if (!values) return ERROR_FILE_NOT_FOUND;
  auto it = FindNoCase(*values, ToUtf8(name));
  if (it == values->end()) return ERROR_FILE_NOT_FOUND;
  values->erase(it);
  store().dirty = true;
  return ERROR_SUCCESS;
}

long RegFlushKey(RegKey key) {
  if (!store().open.count(key)) return ERROR_INVALID_PARAMETER;
  return CommitStore() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

long RegCloseKey(RegKey key) {
  auto it = store().open.find(key);
  if (it == store().open.end()) return ERROR_INVALID_PARAMETER;
  const bool userKey = it->second.root == RegRoot::CurrentUser;
  store().open.erase(it);
  if (userKey) CommitStore();  // a failure has been said by the write itself
  return ERROR_SUCCESS;
}

void RegHoldWrites() { ++store().holds; }

bool RegReleaseWrites() {
  Store& s = store();
  if (s.holds == 0 || --s.holds > 0) return true;
  return CommitStore();
}

void RegNoteDamagedValue(std::u16string_view name, const std::string& what) {
  Store& s = store();
  if (!s.loaded || s.keptAside || s.frozen) return;
  if (CurrentOptions().readOnly) return;
  KeepStoreAside("holds a damaged value (" + ToUtf8(name) + " " + what + ")", false);
}

std::vector<RegValue> RegListValues() {
  std::vector<RegValue> out;
  for (const auto& [key, values] : store().keys) {
    for (const auto& [name, value] : values) out.push_back({ToUtf16(key), ToUtf16(name), value.type, value.data});
  }
  return out;
}

bool SettingsFileUsable() { return !store().frozen; }

std::string SettingsDirectory() { return detail::CurrentPaths().settingsDir; }
std::string SettingsFilePath() { return SettingsDirectory() + "/settings.txt"; }
std::string DataDirectory() { return detail::CurrentPaths().dataDir; }
std::string InstallDirectory() { return detail::CurrentPaths().installDir; }

}  // namespace plat
