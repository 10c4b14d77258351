// The S3M file mark: the engine's loader takes any file whose tables fit, so the tool looks
// for the mark to tell a module from a sample, a picture or a program.
#include "tools/kltool/module_files.h"

#include <unistd.h>

#include <cstring>

#include "platform/plat_read.h"

namespace kltool {

bool IsS3MFile(const std::string& path) {
  constexpr size_t kMarkAt = 44;
  char header[kMarkAt + 4] = {};
  std::string why;
  const int fd = plat::OpenRegularFile(path, &why);
  if (fd < 0) return false;
  const ssize_t got = ::read(fd, header, sizeof header);
  ::close(fd);
  return got == static_cast<ssize_t>(sizeof header) && std::memcmp(header + kMarkAt, "SCRM", 4) == 0;
}

}  // namespace kltool
