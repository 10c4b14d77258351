// Whole numbers read from text: the one parser of the command line, the script runner, dialog
// templates and icons, so that each refuses the same malformed figures.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

// The number the whole of text spells in base (10 or 16), if it lies in min..max. An optional
// sign comes first ('+' or '-'); nothing else may stand before or after the digits, so "",
// "2.5", "3x", " 4" and "0x10" are refused, as is a figure too large for 64 bits.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max, int base = 10);

}  // namespace plat
