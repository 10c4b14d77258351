// What the platform core offers its backends: the dump writers' lines.
#pragma once

#include <string>


namespace plat::detail {

// The dump writers' lines.
std::string DumpText();

}  // namespace plat::detail
