// One running instance per settings directory: a lock file held while the program runs,
// and a local socket on which a second start asks the first to come to the front.
#pragma once

namespace plat::detail {

// True if another process holds the instance lock; otherwise this process takes it (if it
// has not yet) and starts listening for raise requests.
bool ClaimInstanceOrFindOther();
// Sends a raise request to the process holding the lock.
bool AskOtherInstanceToRaise();
// Answers pending raise requests (the backend calls this while it waits); true if one came.
bool TakeRaiseRequest();
// The listening socket's descriptor, for backends that poll it; -1 when not listening.
int InstanceSocket();
void ReleaseInstance();

}  // namespace plat::detail
