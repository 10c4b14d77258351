// UTF-8 and UTF-16 conversion for the platform layer's host calls.
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

}  // namespace plat
