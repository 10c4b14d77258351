// The S3M file mark: the engine's loader takes any file whose tables fit, so the tool looks
// for the mark to tell a module from a sample, a picture or a program.
#include "tools/kltool/module_files.h"

#include <cstring>
#include <fstream>

namespace kltool {

bool IsS3MFile(const std::string& path) {
  constexpr size_t kMarkAt = 44;
  char header[kMarkAt + 4] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(header, sizeof header)) return false;
  return std::memcmp(header + kMarkAt, "SCRM", 4) == 0;
}

}  // namespace kltool
