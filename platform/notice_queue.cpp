// The queue of the platform's notices to the player, and which saves are failing now.
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/internal/backend.h"
#include "platform/internal/platform_state.h"
#include "platform/plat_notices.h"

namespace plat {
namespace {

bool IsSaveFailure(NoticeKind kind) { return kind == NoticeKind::SettingsNotSaved || kind == NoticeKind::GameNotSaved; }

struct Notices {
  std::mutex mutex;
  std::vector<Notice> queued;
  std::set<NoticeKind> failing;
};

Notices& notices() {
  static Notices n;
  return n;
}

}  // namespace

void PostNotice(NoticeKind kind, std::vector<std::string> details, const std::string& line) {
  Notices& n = notices();
  std::lock_guard<std::mutex> lock(n.mutex);
  if (IsSaveFailure(kind) && !n.failing.insert(kind).second) return;  // said already
  // A file that could not be kept aside is never written over: that says the saves fail.
  if (kind == NoticeKind::SettingsNotKeptAside) n.failing.insert(NoticeKind::SettingsNotSaved);
  std::fprintf(stderr, "velbrin: %s\n", line.c_str());
  n.queued.push_back({kind, std::move(details)});
}

void SaveSucceeded(NoticeKind kind) {
  {
    Notices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.failing.erase(kind);
  }
  if (detail::Backend* backend = detail::CurrentBackend()) backend->Saved();
}

std::vector<Notice> TakeNotices() {
  Notices& n = notices();
  std::lock_guard<std::mutex> lock(n.mutex);
  std::vector<Notice> out;
  out.swap(n.queued);
  return out;
}

bool SaveFailing() {
  Notices& n = notices();
  std::lock_guard<std::mutex> lock(n.mutex);
  return !n.failing.empty();
}

void ResetNotices() {
  Notices& n = notices();
  std::lock_guard<std::mutex> lock(n.mutex);
  n.queued.clear();
  n.failing.clear();
}

}  // namespace plat
