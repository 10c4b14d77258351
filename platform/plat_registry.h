// The settings store, a stand-in for the phone's registry. Two roots: the per-user root is a
// readable text file in the settings directory, written atomically; the machine root is
// read-only and answers InstallDir and SaveDir.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class RegRoot { CurrentUser, LocalMachine };
using RegKey = uint32_t;  // 0 is no key

inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;

// Results, with the platform's usual numbers.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;

long RegCreateKey(RegRoot root, std::u16string_view path, RegKey* key);
long RegOpenKey(RegRoot root, std::u16string_view path, RegKey* key);
// Copies the value into data when *size allows; otherwise ERROR_MORE_DATA and nothing is
// written. *size becomes the value's length either way. type may be null.
long RegQueryValue(RegKey key, std::u16string_view name, uint32_t* type, uint8_t* data, uint32_t* size);
long RegSetValue(RegKey key, std::u16string_view name, uint32_t type, const uint8_t* data, uint32_t size);
long RegDeleteValue(RegKey key, std::u16string_view name);
long RegFlushKey(RegKey key);  // writes the store file if anything changed
long RegCloseKey(RegKey key);

// Values changed between a hold and its release are written in one replacement of the store
// file, at the last release; false if that write failed. Holds nest.
void RegHoldWrites();
bool RegReleaseWrites();
// A reader found a stored value that cannot be what it holds (its length is wrong): the
// store file is kept aside, as a damaged one, before anything is written over it.
void RegNoteDamagedValue(std::u16string_view name, const std::string& what);

struct RegValue {
  std::u16string key;
  std::u16string name;
  uint32_t type;
  std::vector<uint8_t> data;
};
// Every stored value of the per-user root, in key and name order (for kltool).
std::vector<RegValue> RegListValues();

// False when the store file was found damaged and is left as it is (a read-only start, or
// one that could not keep it aside): what the store holds is not what the file held.
bool SettingsFileUsable();

// Where the store lives.
std::string SettingsDirectory();
std::string SettingsFilePath();
std::string DataDirectory();     // SaveDir
std::string InstallDirectory();  // InstallDir: where the music file is installed

}  // namespace plat
