// Ending the program when it can no longer run its own stop (its display is gone): what the
// shell registered stores the game and the settings, and the process ends without running
// exit()'s handlers or any destructor that might call into what is gone.
#pragma once

namespace plat::detail {

// Says line on stderr, stores what the registered function stores, writes the settings file
// and a recording in progress, then ends the process with status. Never returns.
[[noreturn]] void StoreAtOnceAndEnd(int status, const char* line);

}  // namespace plat::detail
