// Fuzz target: the platform layer's UTF conversions, both ways, on any bytes: UTF-8 to UTF-16
// and back, and the same bytes read as UTF-16 units converted to UTF-8 and back. The same bytes
// as a path (from the command line or the environment) go to UTF-16 and back unchanged.
#include "platform/utf.h"

#include <string>
#include <string_view>

#include "fuzz/support/fuzz_platform.h"
#include "platform/path_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string wide = plat::ToUtf16(bytes);
  const std::string narrow = plat::ToUtf8(wide);
  // What came out of a conversion converts back to itself.
  if (plat::ToUtf16(narrow) != wide) __builtin_trap();
  // A path keeps every byte; what is UTF-8 in it reads as the characters it is.
  const std::u16string path = plat::PathToUtf16(bytes);
  if (plat::PathFromUtf16(path) != bytes) __builtin_trap();
  if (narrow == bytes && path != wide) __builtin_trap();

  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  const std::string back = plat::ToUtf8(units);
  if (plat::ToUtf8(plat::ToUtf16(back)) != back) __builtin_trap();
  return 0;
}
