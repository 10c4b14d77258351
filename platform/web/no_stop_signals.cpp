// The stop signals in the browser: a page gets none (closing the tab ends it, after the saves
// were stored), and it has no threads to watch for them, so there is nothing to catch.
#include "platform/internal/stop_signals.h"

namespace plat::detail {

void CatchStopSignals(void (*)()) {}
void ReleaseStopSignals() {}
int TakeStopSignal() { return 0; }
int StopSignalSeen() { return 0; }

}  // namespace plat::detail
