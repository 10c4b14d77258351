// The single-instance rule. The lock is an flock on "instance.lock" in the settings
// directory, so it dies with the process; the data directory has its own, "data.lock", so
// that two programs on different settings never share one saved game. The raise request travels over an abstract local
// socket named after the user and the settings directory; only requests from the same user
// are honoured.
#include "platform/internal/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/plat_registry.h"

namespace plat::detail {
namespace {

int gLockFd = -1;
int gDataLockFd = -1;
int gListenFd = -1;

std::string CanonicalSettingsDir() {
  char resolved[PATH_MAX];
  const std::string dir = SettingsDirectory();
  return ::realpath(dir.c_str(), resolved) ? std::string(resolved) : dir;
}

sockaddr_un SocketAddress(socklen_t* length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t hash = std::hash<std::string>{}(CanonicalSettingsDir());
  char name[96];
  const int n = std::snprintf(name, sizeof name, "velbrin-%u-%zx", static_cast<unsigned>(::getuid()), hash);
  // Abstract namespace: a leading zero byte, no file left behind.
  std::memcpy(address.sun_path + 1, name, static_cast<size_t>(n));
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<size_t>(n));
  return address;
}

void StartListening() {
  socklen_t length = 0;
  sockaddr_un address = SocketAddress(&length);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
    ::close(fd);
    return;
  }
  gListenFd = fd;
}

// An flock on the file at path, held in *fd while the program runs; it dies with the process.
InstanceClaim TakeLock(const std::string& path, int* fd, std::string* why) {
  const int opened = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (opened < 0) {
    if (why) *why = std::strerror(errno);
    return InstanceClaim::Failed;
  }
  if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
    ::close(opened);
    return InstanceClaim::HeldByOther;
  }
  *fd = opened;
  return InstanceClaim::Taken;
}

}  // namespace

InstanceClaim ClaimInstance(std::string* why) {
  if (gLockFd >= 0) return InstanceClaim::Taken;
  const InstanceClaim claim = TakeLock(SettingsDirectory() + "/instance.lock", &gLockFd, why);
  if (claim == InstanceClaim::Taken) StartListening();
  return claim;
}

InstanceClaim ClaimDataDirectory(const std::string& dir, std::string* why) {
  if (gDataLockFd >= 0) return InstanceClaim::Taken;
  return TakeLock(dir + "/data.lock", &gDataLockFd, why);
}

bool ClaimInstanceOrFindOther() {
  // No lock possible: run unguarded rather than not at all (the program's own start has
  // refused a settings directory it cannot write in already).
  return ClaimInstance(nullptr) == InstanceClaim::HeldByOther;
}

bool AskOtherInstanceToRaise() {
  socklen_t length = 0;
  sockaddr_un address = SocketAddress(&length);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool sent = false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
    sent = ::send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6;
  }
  ::close(fd);
  return sent;
}

bool TakeRaiseRequest() {
  if (gListenFd < 0) return false;
  bool raise = false;
  for (;;) {
    const int peer = ::accept4(gListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) break;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    char buffer[8] = {};
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid()) {
      // The sender has written its request before we accepted; a short wait covers a slow one.
      timeval timeout{0, 200000};
      ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      const ssize_t n = ::recv(peer, buffer, sizeof buffer - 1, 0);
      if (n >= 5 && std::strncmp(buffer, "raise", 5) == 0) raise = true;
    }
    ::close(peer);
  }
  return raise;
}

int InstanceSocket() { return gListenFd; }

void ReleaseInstance() {
  if (gListenFd >= 0) ::close(gListenFd);
  if (gLockFd >= 0) ::close(gLockFd);
  if (gDataLockFd >= 0) ::close(gDataLockFd);
  gListenFd = gLockFd = gDataLockFd = -1;
}

}  // namespace plat::detail
