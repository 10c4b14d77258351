// Files with the framework's path form: backslashes are accepted as separators. A file
// created for writing replaces the old one only when it is closed: the bytes go to a
// temporary name, are synced, and the temporary is renamed over the old file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class File;

enum class FileMode {
  Read,          // an existing file
  CreateAlways,  // a new file that replaces any old one at close
};

File* OpenFile(std::u16string_view path, FileMode mode);  // nullptr on failure
// Bytes read or written; -1 on failure.
long ReadFile(File* file, void* buffer, uint32_t size);
long WriteFile(File* file, const void* buffer, uint32_t size);
// Closes; for a file being written, commits it (sync and rename). false if that failed.
bool CloseFile(File* file);

bool CreateDirectory(std::u16string_view path);  // false if it exists or cannot be made

// Why the last OpenFile, WriteFile or CloseFile of this thread failed, in the system's words.
std::string LastFileError();

// The path in the host's form (backslashes turned into slashes), its bytes as path_bytes.h
// keeps them.
std::string HostPath(std::u16string_view path);

}  // namespace plat
