// One running instance per settings directory: a lock file held while the program runs,
// and a local socket on which a second start asks the first to come to the front.
#pragma once

#include <string>

namespace plat::detail {

enum class InstanceClaim { Taken, HeldByOther, Failed };
// Takes the instance lock (if this process has not yet) and starts listening for raise
// requests; HeldByOther if another process holds it, Failed (with *why) if the lock file
// cannot be made in the settings directory.
InstanceClaim ClaimInstance(std::string* why);
// Takes the data directory's lock (held until ReleaseInstance): HeldByOther when another
// process has it, Failed (with *why) when the lock file cannot be made there.
InstanceClaim ClaimDataDirectory(const std::string& dir, std::string* why);
// True if another process holds the instance lock; otherwise as ClaimInstance, running
// unguarded when no lock can be made.
bool ClaimInstanceOrFindOther();
// Sends a raise request to the process holding the lock.
bool AskOtherInstanceToRaise();
// Answers pending raise requests (the backend calls this while it waits); true if one came.
bool TakeRaiseRequest();
// The listening socket's descriptor, for backends that poll it; -1 when not listening.
int InstanceSocket();
void ReleaseInstance();

}  // namespace plat::detail
