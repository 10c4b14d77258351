// Reading and writing the files of kltool's image commands.
#include "tools/kltool/image_files.h"

#include <fstream>
#include <iterator>

namespace kltool {

// Moves whole files between disk and byte vectors in binary mode, so no line ending is translated.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  data->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// A failed open makes the write do nothing and leaves the stream failed, so the one test at the
// end covers both steps.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(file);
}

}  // namespace kltool
