// The desktop's key table in the browser's terms: a KeyboardEvent's key to the phone's keys.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat::detail {

// The virtual key for a KeyboardEvent.key value, 0 for none.
uint32_t VirtualKeyForWebKey(std::string_view key);
// The character a key types into the program (printable ASCII but Space, as on the desktop),
// 0 for none.
char16_t CharacterForWebKey(std::string_view key);

}  // namespace plat::detail
