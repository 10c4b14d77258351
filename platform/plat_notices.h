// What the player must be told that the platform layer finds on its own: a damaged settings
// file kept aside (or not), a save that failed. Each is said once on stderr when it happens
// and queued, so that the shell can show it in the window as an alert.
#pragma once

#include <string>
#include <vector>

namespace plat {

enum class NoticeKind {
  SettingsKeptAside,     // details: file, what is wrong, where it was kept
  SettingsNotKeptAside,  // details: file, what is wrong, why it could not be kept aside
  SettingsNotSaved,      // details: file, why
  GameNotSaved,          // details: file, why
};

struct Notice {
  NoticeKind kind;
  std::vector<std::string> details;
};

// Says line on stderr and queues the notice. A failed save of one kind is said once until a
// save of that kind succeeds again (SaveSucceeded).
void PostNotice(NoticeKind kind, std::vector<std::string> details, const std::string& line);
void SaveSucceeded(NoticeKind kind);
// The queued notices, oldest first; the queue is left empty.
std::vector<Notice> TakeNotices();
// True while the last save of settings or of the game failed: the program ends non-zero.
bool SaveFailing();
// Forgets everything (at the platform's start).
void ResetNotices();

}  // namespace plat
