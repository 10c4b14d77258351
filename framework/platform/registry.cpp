// The registry stand-in. The per-user root is kept in memory and written to its text file,
// atomically, whenever a key is flushed or closed after a change. A file that cannot be
// parsed is moved aside under a new name and the store starts empty: nothing is overwritten.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>

#include "framework/platform/plat_files.h"
#include "framework/platform/plat_registry.h"
#include "framework/platform/internal/platform_state.h"
#include "framework/platform/internal/registry_file.h"
#include "framework/platform/utf.h"

namespace plat {
namespace {

// Serves the registry calls from one store in memory. LoadSettingsStore fills it from the settings
// file; RegCreateKey and RegOpenKey then hand out numbered handles, which the value calls turn
// back into a root and path through the table of open keys. Changes to user keys are made in
// memory and set one dirty flag for the whole store; a flush, the close of a user key or
// CloseSettingsStore then writes everything out. Machine keys are read-only and have no stored
// data: their values are worked out from the directory paths at each query.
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
  // Numbering is shared by both roots, and machine handles also carry the top bit: if the fifth
  // key opened is a machine key, its handle is 0x80000005.
  RegKey next = 1;
};

Store& store() {
  static Store s;
  return s;
}

std::string Lower(std::string s) {
  // Each byte is taken as unsigned char because names are UTF-8 and std::tolower is undefined for
  // negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Key paths and value names compare without regard to case, as the phone's registry does.
template <typename Map>
auto FindNoCase(Map& map, const std::string& name) {
  // The map is ordered by exact spelling, so its own find would miss a name in another case; hence
  // the scan over folded names.
  const std::string wanted = Lower(name);
  return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return Lower(entry.first) == wanted; });
}

// Gives null for a handle that is not open and for a machine key, which is how RegSetValue comes
// to refuse machine keys.
std::map<std::string, detail::StoredValue>* KeyValues(RegKey key, bool create) {
  auto it = store().open.find(key);
  if (it == store().open.end() || it->second.root != RegRoot::CurrentUser) return nullptr;
  auto found = FindNoCase(store().keys, it->second.path);
  if (found != store().keys.end()) return &found->second;
  if (!create) return nullptr;
  return &store().keys[it->second.path];
}

bool WriteStoreFile() {
  const std::string path = SettingsFilePath();
  const std::string text = detail::FormatStore(store().keys);
  File* file = OpenFile(ToUtf16(path), FileMode::CreateAlways);
  if (!file) return false;
  const bool written = WriteFile(file, text.data(), static_cast<uint32_t>(text.size())) == static_cast<long>(text.size());
  // The file is closed even after a short write, so it is not left open; success needs both steps.
  const bool committed = CloseFile(file);
  return written && committed;
}

// An empty result means there is no such value. The key's path plays no part: both names answer
// under any machine key.
std::u16string MachineValue(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "installdir") return ToUtf16(InstallDirectory());
  if (n == "savedir") return ToUtf16(DataDirectory());
  return {};
}

}  // namespace

namespace detail {

void LoadSettingsStore() {
  Store& s = store();
  // Starting from a fresh Store also drops every open handle and restarts the numbering at 1.
  s = Store{};
  s.loaded = true;
  const std::string path = SettingsFilePath();
  std::ifstream in(path, std::ios::binary);
  // With no file to read, the store stays empty but counts as loaded, so changes are still saved
  // at close.
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  int line = 0;
  auto keys = ParseStore(buffer.str(), &line);
  if (keys) {
    s.keys = std::move(*keys);
    return;
  }
  // Keep the damaged file for the player to look at, under a name that is not taken yet.
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string aside = path + ".damaged-" + stamp;
  struct stat st{};
  // A second damaged file within the same second gets "-1" after the stamp, the next one "-2".
  for (int n = 1; ::stat(aside.c_str(), &st) == 0; ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::rename(path.c_str(), aside.c_str());
  std::fprintf(stderr, "velbrin: settings file %s is damaged (line %d); kept as %s, starting on defaults\n",
               path.c_str(), line, aside.c_str());
}

// Saves what no flush or close has written yet. The path comes from CurrentPaths, so this must run
// before Start sets new directories, as its opening call to Stop ensures.
void CloseSettingsStore() {
  Store& s = store();
  if (s.loaded && s.dirty) WriteStoreFile();
  s = Store{};
}

}  // namespace detail

long RegCreateKey(RegRoot root, std::u16string_view path, RegKey* key) {
  if (!key) return ERROR_INVALID_PARAMETER;
  if (root == RegRoot::LocalMachine) return ERROR_ACCESS_DENIED;
  Store& s = store();
  const std::string p = ToUtf8(path);
  // A key that exists in another case is reused. The handle keeps the caller's spelling, which
  // works because KeyValues looks the path up without regard to case.
  if (FindNoCase(s.keys, p) == s.keys.end()) {
    // Indexing alone adds the key with no values, so that a later RegOpenKey finds it.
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
  // Only user keys have to exist; a machine path opens whatever it says.
  if (root == RegRoot::CurrentUser && FindNoCase(s.keys, p) == s.keys.end()) return ERROR_FILE_NOT_FOUND;
  *key = s.next++ | (root == RegRoot::LocalMachine ? kMachineKeyBase : 0);
  s.open[*key] = {root, p};
  return ERROR_SUCCESS;
}

// Passing null data asks for the size alone. With a buffer too small, nothing is copied and size
// still receives the bytes needed: a machine value of 2 characters takes 6 bytes, so room for 4
// gives ERROR_MORE_DATA and a size of 6.
long RegQueryValue(RegKey key, std::u16string_view name, uint32_t* type, uint8_t* data, uint32_t* size) {
  auto open = store().open.find(key);
  if (open == store().open.end()) return ERROR_INVALID_PARAMETER;
  std::vector<uint8_t> bytes;
  uint32_t valueType = REG_SZ;
  if (open->second.root == RegRoot::LocalMachine) {
    const std::u16string text = MachineValue(ToUtf8(name));
    if (text.empty()) return ERROR_FILE_NOT_FOUND;
    for (char16_t c : text) {
      // Low byte first: machine text is returned as little-endian UTF-16.
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    // Two zero bytes end the text, and they count in the reported size.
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
  // Replacing through the iterator keeps the first spelling of the name: setting "volume" after
  // "Volume" changes the one entry.
  if (it != values->end()) it->second = std::move(value);
  else (*values)[n] = std::move(value);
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

// Any open handle will do, a machine key's too, since the whole store is written. After a failed
// write the dirty flag stays set, so a later flush or close tries again.
long RegFlushKey(RegKey key) {
  if (!store().open.count(key)) return ERROR_INVALID_PARAMETER;
  if (!store().dirty) return ERROR_SUCCESS;
  if (!WriteStoreFile()) return ERROR_ACCESS_DENIED;
  store().dirty = false;
  return ERROR_SUCCESS;
}

long RegCloseKey(RegKey key) {
  auto it = store().open.find(key);
  if (it == store().open.end()) return ERROR_INVALID_PARAMETER;
  // Read before the erase, which makes the iterator invalid.
  const bool userKey = it->second.root == RegRoot::CurrentUser;
  store().open.erase(it);
  if (userKey && store().dirty && WriteStoreFile()) store().dirty = false;
  return ERROR_SUCCESS;
}

std::vector<RegValue> RegListValues() {
  std::vector<RegValue> out;
  for (const auto& [key, values] : store().keys) {
    for (const auto& [name, value] : values) out.push_back({ToUtf16(key), ToUtf16(name), value.type, value.data});
  }
  return out;
}

std::string SettingsDirectory() { return detail::CurrentPaths().settingsDir; }
std::string SettingsFilePath() { return SettingsDirectory() + "/settings.txt"; }
std::string DataDirectory() { return detail::CurrentPaths().dataDir; }
std::string InstallDirectory() { return detail::CurrentPaths().installDir; }

}  // namespace plat
