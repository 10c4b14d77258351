// Files in the framework's path form. A file opened to be replaced is written under a
// temporary name in the same directory and renamed over the old one at close, after an
// fsync, so a crash in between leaves the old file whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/path_bytes.h"
#include "platform/plat_files.h"
#include "platform/plat_read.h"

namespace plat {

// Opens, reads, writes and closes host files through a handle that OpenFile allocates and
// CloseFile frees. A handle either reads or writes, fixed at opening. A failed write marks the
// handle, so that CloseFile drops the temporary file instead of renaming it over the target.
// Failed system calls in CloseFile's writing path leave their errno in a per-thread slot for
// LastFileError.
class File {
 public:
  int fd = -1;
  bool writing = false;
  bool failed = false;
  int error = 0;  // errno of the failed write
  std::string path;
  std::string temporary;
};

namespace {

thread_local int gLastError = 0;

// A rename is a change to the directory, so the directory needs its own fsync to keep it through a
// crash. This is best effort: a failure does not alter CloseFile's result.
void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

std::string HostPath(std::u16string_view path) {
  std::string out = PathFromUtf16(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

File* OpenFile(std::u16string_view path, FileMode mode) {
  auto file = new File;
  file->path = HostPath(path);
  if (file->path.empty()) {
    delete file;
    return nullptr;
  }
  if (mode == FileMode::Read) {
    std::string why;
    file->fd = OpenRegularFile(file->path, &why);
    if (file->fd < 0) {
      gLastError = errno;
      delete file;
      return nullptr;
    }
  } else {
    file->writing = true;
    // rename cannot cross file systems, hence the same directory; the pid keeps two processes
    // writing one path apart.
    file->temporary = file->path + ".tmp-" + std::to_string(::getpid());
    file->fd = ::open(file->temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (file->fd < 0) {
    gLastError = errno;
    delete file;
    return nullptr;
  }
  return file;
}

// Short reads are continued, so a count below size means end of file. An error gives -1 even after
// some bytes arrived.
long ReadFile(File* file, void* buffer, uint32_t size) {
  if (!file || file->writing) return -1;
  uint32_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < size) {
    const ssize_t n = ::read(file->fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  return static_cast<long>(done);
}

long WriteFile(File* file, const void* buffer, uint32_t size) {
  if (!file || !file->writing) return -1;
  uint32_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < size) {
    const ssize_t n = ::write(file->fd, in + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so ENOSPC stands in.
      file->error = n < 0 ? errno : ENOSPC;
      file->failed = true;
      return done > 0 ? static_cast<long>(done) : -1;
    }
    done += static_cast<uint32_t>(n);
  }
  return static_cast<long>(done);
}

bool CloseFile(File* file) {
  if (!file) return false;
  bool ok = true;
  if (file->writing) {
    int error = file->error;
    // After a failed write the fsync is skipped and the write's own errno is kept.
    ok = !file->failed && ::fsync(file->fd) == 0;
    if (!ok && error == 0) error = errno;
    if (::close(file->fd) != 0 && ok) {
      ok = false;
      error = errno;
    }
    if (ok && ::rename(file->temporary.c_str(), file->path.c_str()) != 0) {
      ok = false;
      error = errno;
    }
    if (ok) {
      SyncDirectoryOf(file->path);
    } else {
      ::unlink(file->temporary.c_str());
      gLastError = error;
    }
  } else {
    ::close(file->fd);
  }
  delete file;
  return ok;
}

std::string LastFileError() { return gLastError ? std::strerror(gLastError) : "unknown error"; }

// Makes the last component only: a missing parent or an existing directory gives false.
bool CreateDirectory(std::u16string_view path) {
  const std::string host = HostPath(path);
  return !host.empty() && ::mkdir(host.c_str(), 0755) == 0;
}

}  // namespace plat
