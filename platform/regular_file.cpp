// Regular files only, read up to a ceiling: see plat_read.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat_read.h"

namespace plat {
namespace {

template <typename Bytes>
bool ReadInto(const std::string& path, size_t ceiling, Bytes* bytes, std::string* why) {
  bytes->clear();
  const int fd = OpenRegularFile(path, why);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) > ceiling) {
    ::close(fd);
    *why = "it is larger than " + SizeInWords(ceiling);
    return false;
  }
  // The size may change while it is read: the ceiling holds for what is read, not what was stated.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    if (bytes->size() + static_cast<size_t>(n) > ceiling) {
      *why = "it is larger than " + SizeInWords(ceiling);
      ::close(fd);
      return false;
    }
    bytes->insert(bytes->end(), buffer, buffer + n);
  }
  ::close(fd);
  return true;
}

}  // namespace

int OpenRegularFile(const std::string& path, std::string* why) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool directory = S_ISDIR(st.st_mode);
    *why = directory ? "it is a directory" : "it is not a regular file";
    ::close(fd);
    errno = directory ? EISDIR : EINVAL;
    return -1;
  }
  // Reads of a regular file never block; the flag is cleared all the same, so that the
  // descriptor reads as any other.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadRegularFile(const std::string& path, size_t ceiling, std::string* bytes, std::string* why) {
  return ReadInto(path, ceiling, bytes, why);
}

bool ReadRegularFile(const std::string& path, size_t ceiling, std::vector<uint8_t>* bytes, std::string* why) {
  return ReadInto(path, ceiling, bytes, why);
}

std::string SizeInWords(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace plat
