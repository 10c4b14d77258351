// Reading and writing the files of kltool's image commands.
#include "tools/kltool/image_files.h"

#include <fstream>
#include <iterator>

#include "platform/plat_read.h"

namespace kltool {

// Moves whole files between disk and byte vectors, leaving the size limit and the reason for a
// failed read to the platform layer.
bool ReadWholeFile(const std::string& path, size_t ceiling, std::vector<uint8_t>* data, std::string* why) {
  return plat::ReadRegularFile(path, ceiling, data, why);
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A failed open also lands here, because writing to a failed stream does nothing and keeps its
  // error state.
  return static_cast<bool>(file);
}

}  // namespace kltool
