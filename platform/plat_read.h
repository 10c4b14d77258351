// Reading what the program is handed from outside: only regular files, opened without
// blocking (a FIFO or a device never holds the program up), and never more than a ceiling
// that the reader sets for what it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// What each kind of file the program reads may be at most.
inline constexpr size_t kSettingsFileCeiling = size_t{4} << 20;  // the settings file
inline constexpr size_t kScriptCeiling = size_t{64} << 20;       // a script for the runner
inline constexpr size_t kPictureCeiling = size_t{64} << 20;      // an image or plane resource file
inline constexpr size_t kSoundCeiling = size_t{64} << 20;        // a sound, a module, a packed block

// Opens path for reading if it is a regular file (checked on the open descriptor); the
// descriptor, or -1 with *why ("it is a directory", "it is not a regular file", or the
// system's words).
int OpenRegularFile(const std::string& path, std::string* why);

// The whole of a regular file of at most ceiling bytes; false with *why, which also says when
// the file is larger than the ceiling.
bool ReadRegularFile(const std::string& path, size_t ceiling, std::string* bytes, std::string* why);
bool ReadRegularFile(const std::string& path, size_t ceiling, std::vector<uint8_t>* bytes, std::string* why);

// "4 MiB", "300 bytes": a ceiling as a person reads it.
std::string SizeInWords(size_t bytes);

}  // namespace plat
