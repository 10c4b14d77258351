// Outputs written on request: refused when they are the program's own files, written to a
// temporary and renamed into place. See output_file.h.
#include "platform/internal/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/plat_init.h"
#include "platform/plat_notices.h"
#include "platform/plat_registry.h"

namespace plat {
namespace {

// Replaces a regular file only by renaming a finished temporary over it, and tells callers which
// paths belong to the program itself. Open does not ask OwnFileAt, so that check has to come
// first. After Open the caller writes through stream() and ends with Commit, or with Abandon,
// which the destructor also calls. OutputFailure sets a process-wide flag that stays set, and
// OutputFailed reads it.
std::atomic<bool> gOutputFailed{false};

// The name a path stands for once links are followed: the file's own when it exists, else
// its folder's with the last part added.
std::string ResolvedName(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer)) return buffer;
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // An output often does not exist yet, so realpath fails on it: for "shots/a.png" the folder is
  // resolved and "a.png" added. If the folder cannot be resolved either, the path is returned as
  // given.
  return ::realpath(dir.c_str(), buffer) ? std::string(buffer) + "/" + base : path;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // Device and inode can be compared only when both files exist; otherwise the resolved names
  // decide.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;  // hard links too
  return ResolvedName(a) == ResolvedName(b);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool OutputFailed() { return gOutputFailed; }

namespace detail {

std::string OwnFileAt(const std::string& path, OutputKind asking) {
  const Options& options = CurrentOptions();
  std::vector<std::pair<std::string, const char*>> own = {
      {SettingsFilePath(), "the settings file"},
      {SettingsDirectory() + "/instance.lock", "the settings folder's lock"},
      {DataDirectory() + "/data.lock", "the data folder's lock"},
      {InstallDirectory() + "/velbrin-music.s3m", "the music"},
  };
  if (!options.script.empty()) own.push_back({options.script, "the script being run"});
  if (asking != OutputKind::AudioOut && !options.audioOut.empty())
    own.push_back({options.audioOut, "the sound output (--audio-out)"});
  if (asking != OutputKind::Record && !options.record.empty())
    own.push_back({options.record, "the recording (--record)"});
  if (asking != OutputKind::RecordScreen && !options.record.empty())
    own.push_back({options.record + ".png", "the recording's last screen"});
  for (const auto& [file, what] : own) {
    if (SameFile(path, file)) return what;
  }
  // Every data file of the store, whichever creator it is for.
  const std::string resolved = ResolvedName(path);
  const size_t slash = resolved.rfind('/');
  // Both folders are compared in resolved form, so a link to the data folder does not hide a
  // match, and the data file need not exist yet.
  if (EndsWith(resolved, "-DATA.KDF") && slash != std::string::npos &&
      resolved.substr(0, slash) == ResolvedName(DataDirectory()))
    return "a data file of the saved game";
  return {};
}

bool OutputFile::Open(const std::string& path, std::string* why) {
  // An output still open from an earlier call is dropped, not committed.
  Abandon();
  path_ = path;
  struct stat st {};
  const bool inPlace = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
  if (inPlace && S_ISDIR(st.st_mode)) {
    *why = "it is a directory";
    return false;
  }
  // A FIFO without a reader refuses at once rather than waiting for one.
  const std::string target = inPlace ? path : path + ".tmp-" + std::to_string(::getpid());
  const int flags = inPlace ? O_WRONLY | O_NONBLOCK | O_CLOEXEC : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
  const int fd = ::open(target.c_str(), flags, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  // Non-blocking mode was wanted only for the open; with it left on, a write to a full FIFO would
  // fail instead of waiting for the reader.
  if (inPlace) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    *why = std::strerror(errno);
    ::close(fd);
    if (!inPlace) ::unlink(target.c_str());
    return false;
  }
  // Set only once the stream exists, so a failed Open leaves no temporary name for Abandon to
  // remove.
  temporary_ = inPlace ? std::string() : target;
  return true;
}

bool OutputFile::Commit(std::string* why) {
  if (!file_) {
    *why = "it is not open";
    return false;
  }
  // Cleared so that an error from some earlier call is not reported as this one's. If ferror
  // reports an older write failure and errno stays 0, the reason given is EIO.
  errno = 0;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file. Outputs written in place skip this, since a FIFO does not support fsync.
  if (ok && !temporary_.empty()) ok = ::fsync(::fileno(file_)) == 0;
  int error = errno;
  // The stream is gone even when fclose fails, so file_ is cleared either way. Its error counts
  // only if nothing failed before it.
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    error = errno;
  }
  file_ = nullptr;
  if (ok && !temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    *why = std::strerror(error != 0 ? error : EIO);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
  }
  // With the name cleared, a later Abandon has nothing to unlink.
  temporary_.clear();
  return ok;
}

void OutputFile::Abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void OutputFailure(const std::string& line) {
  std::fprintf(stderr, "velbrin: %s\n", line.c_str());
  gOutputFailed = true;
}

}  // namespace detail
}  // namespace plat
