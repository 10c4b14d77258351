// Fuzz target: the text of the per-user settings store file as the platform parses it at
// start-up; what parses is written out and must parse again to the same keys and values.
#include <string>

#include "framework/platform/registry_file.h"
#include "fuzz/support/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int errorLine = 0;
  const auto keys = plat::detail::ParseStore(text, &errorLine);
  if (!keys) return 0;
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
