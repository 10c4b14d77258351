// The names of the virtual keys in scripts: the runner reads them, the recorder writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat::detail {

// LEFT UP RIGHT DOWN RETURN, SPACE, BACK (Esc), F1 F2 (the soft keys), CONTROL, PAUSE and the
// letters A … Z.
std::optional<uint32_t> KeyForName(const std::string& name);
// Empty for a key without a name.
std::string NameForKey(uint32_t virtualKey);

}  // namespace plat::detail
