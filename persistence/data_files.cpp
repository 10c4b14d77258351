// Data files: a record's bytes in "<dir>\<c><c>-DATA.KDF", in SaveDir, else InstallDir,
// else the current directory. A replaced file is swapped in whole when it is closed.
#include <array>
#include <optional>
#include <string>

#include "core/kl_records.h"
#include "persistence/preferences.h"
#include "platform/plat_files.h"
#include "platform/plat_notices.h"
#include "platform/plat_registry.h"

namespace {

// Directory values hold at most the platform's longest path.
constexpr uint32_t kDirectoryUnits = 260;

// A directory value: missing (nullopt), or its text, empty when it is there but longer than
// a directory value may be: a directory the store cannot name, which is never traded for
// another one.
std::optional<std::u16string> MachineDirectory(const char16_t* name) {
  plat::RegKey key = 0;
  if (plat::RegOpenKey(plat::RegRoot::LocalMachine, gKLContext.installKey, &key) != plat::ERROR_SUCCESS)
    return std::nullopt;
  std::array<uint8_t, kDirectoryUnits * 2> buffer{};
  uint32_t size = static_cast<uint32_t>(buffer.size());
  uint32_t type = 0;
  const long result = plat::RegQueryValue(key, name, &type, buffer.data(), &size);
  plat::RegCloseKey(key);
  if (result == plat::ERROR_MORE_DATA) return std::u16string();
  if (result != plat::ERROR_SUCCESS || type != plat::REG_SZ) return std::nullopt;
  std::u16string text;
  for (uint32_t i = 0; i + 1 < size; i += 2) {
    const char16_t c = static_cast<char16_t>(buffer[i] | (buffer[i + 1] << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  if (text.empty()) return std::nullopt;
  return text;
}

// The directory a data file goes into: SaveDir, else InstallDir, else "."; empty when the
// first of them that is there cannot be named.
std::u16string WriteDirectory() {
  if (std::optional<std::u16string> save = MachineDirectory(u"SaveDir")) return *save;
  return MachineDirectory(u"InstallDir").value_or(u".");
}

}  // namespace

// The high byte of the creator comes first: 0x4142 gives "AB-DATA.KDF".
std::u16string KLDataFileName(const std::u16string& directory, uint16_t creator) {
  std::u16string name = directory + u"\\";
  name.push_back(static_cast<char16_t>(creator >> 8));
  name.push_back(static_cast<char16_t>(creator & 0xFF));
  return name + u"-DATA.KDF";
}

KLStatus KLCreateDirectoryPath(const char16_t* path) {
  const std::u16string p = path ? path : u"";
  if (p.size() < 2) return kKLFailed;
  // Both separators count: the framework's own and the host's.
  for (size_t i = 1; i < p.size(); ++i) {
    // Results for the leading parts are ignored, since a part may exist already or be a bare
    // drive: "C:\a\b" tries "C:" and "C:\a" here, and only the full path below decides the status.
    // Starting at 1 avoids an empty name for a leading separator.
    if (p[i] == u'\\' || p[i] == u'/') plat::CreateDirectory(p.substr(0, i));
  }
  return plat::CreateDirectory(p) ? kKLOk : kKLFailed;
}

KLStatus KLWriteDataFile(uint16_t creator, const void* buffer, uint16_t size) {
  const std::u16string directory = WriteDirectory();
  if (directory.empty()) {
    const std::string path = plat::DataDirectory();
    const std::string why = "the folder's name is longer than " + std::to_string(kDirectoryUnits - 1) + " characters";
    plat::PostNotice(plat::NoticeKind::GameNotSaved, {path, why},
                     "the game could not be saved to " + path + ": " + why);
    return kKLFailed;
  }
  KLCreateDirectoryPath(directory.c_str());
  const std::u16string name = KLDataFileName(directory, creator);
  plat::File* file = plat::OpenFile(name, plat::FileMode::CreateAlways);
  bool saved = file != nullptr;
  if (file) {
    saved = plat::WriteFile(file, buffer, size) == size;
    saved = plat::CloseFile(file) && saved;
  }
  // The player is told once why the game is not being saved (and the program ends non-zero).
  if (!saved) {
    const std::string path = plat::HostPath(name), why = plat::LastFileError();
    plat::PostNotice(plat::NoticeKind::GameNotSaved, {path, why},
                     "the game could not be saved to " + path + ": " + why);
    return kKLFailed;
  }
  plat::SaveSucceeded(plat::NoticeKind::GameNotSaved);
  return kKLOk;
}

KLStatus KLReadDataFile(uint16_t creator, void* buffer, uint16_t size) {
  const std::optional<std::u16string> saveDir = MachineDirectory(u"SaveDir");
  const std::optional<std::u16string> installDir = MachineDirectory(u"InstallDir");
  // A directory that cannot be named holds no game, and none is taken from elsewhere.
  if (saveDir && saveDir->empty()) return kKLFailed;
  plat::File* file = nullptr;
  if (saveDir) file = plat::OpenFile(KLDataFileName(*saveDir, creator), plat::FileMode::Read);
  if (!file && !(installDir && installDir->empty()))
    file = plat::OpenFile(KLDataFileName(installDir.value_or(u"."), creator), plat::FileMode::Read);
  if (!file) return kKLFailed;
  const long got = plat::ReadFile(file, buffer, size);
  plat::CloseFile(file);
  return got == size ? kKLOk : kKLFailed;
}
