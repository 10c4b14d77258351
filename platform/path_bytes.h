// File names are bytes on Linux, while the framework names files in UTF-16. A path goes into
// UTF-16 and back without losing a byte: what is UTF-8 becomes its characters, and every byte
// that is not stands for itself as one of the 128 lone low surrogates U+DC80 … U+DCFF, which
// no character decoded from UTF-8 can be. A home folder in a legacy encoding keeps working.
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::u16string PathToUtf16(std::string_view bytes);
std::string PathFromUtf16(std::u16string_view path);

}  // namespace plat
