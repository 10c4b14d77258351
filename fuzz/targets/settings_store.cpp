// Fuzz target: the text of the per-user settings store file as the platform parses it at
// start-up; what parses is written out, and what the program writes must read back as the
// same keys and values.
#include <string>

#include "fuzz/support/fuzz_platform.h"
#include "platform/internal/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int errorLine = 0;
  const auto edited = plat::detail::ParseStore(text, &errorLine);
  if (!edited) return 0;
  // A hand-edited file may hold what the program never writes (a string with a zero inside
  // it is written up to the zero); from the program's own file on, nothing may change.
  const auto keys = plat::detail::ParseStore(plat::detail::FormatStore(*edited), &errorLine);
  if (!keys) __builtin_trap();
  const std::string written = plat::detail::FormatStore(*keys);
  const auto again = plat::detail::ParseStore(written, &errorLine);
  if (!again || again->size() != keys->size()) __builtin_trap();
  for (const auto& [key, values] : *keys) {
    const auto found = again->find(key);
    if (found == again->end() || found->second.size() != values.size()) __builtin_trap();
    for (const auto& [name, value] : values) {
      const auto v = found->second.find(name);
      if (v == found->second.end() || v->second.type != value.type || v->second.data != value.data) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
