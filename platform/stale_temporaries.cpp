// Removes the temporaries of replaced files whose writers died before the rename (a kill in
// the middle of a save); a living writer's temporary is left alone.
#include "platform/internal/stale_temporaries.h"

#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/plat_number.h"

namespace plat::detail {
namespace {

// The writer's process id from "NAME.tmp-PID"; 0 for any other name.
pid_t WriterOf(const char* name) {
  const char* tag = std::strstr(name, ".tmp-");
  if (!tag || tag == name) return 0;
  const char* digits = tag + 5;
  if (*digits < '1' || *digits > '9') return 0;  // no sign, no leading zero: as the writer names it
  const std::optional<int64_t> pid = ParseInteger(digits, 1, 0x3FFFFFFF);
  return pid ? static_cast<pid_t>(*pid) : 0;
}

bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

void RemoveStaleTemporaries(const std::string& dir) {
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    const pid_t writer = WriterOf(entry->d_name);
    if (writer == 0 || writer == ::getpid() || Running(writer)) continue;
    ::unlink((dir + "/" + entry->d_name).c_str());
  }
  ::closedir(listing);
}

}  // namespace plat::detail
