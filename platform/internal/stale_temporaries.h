// Temporaries left by a replaced file's writer that was killed before it could rename them.
#pragma once

#include <string>

namespace plat::detail {

// Removes every "NAME.tmp-PID" in dir whose process PID no longer runs.
void RemoveStaleTemporaries(const std::string& dir);

}  // namespace plat::detail
