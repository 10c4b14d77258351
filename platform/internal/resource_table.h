// The layout of the resource tables that tools/rescomp generates into the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

struct BuiltinString {
  uint16_t id;
  const char16_t* text;
  uint32_t length;
};

struct BuiltinResource {
  const char* type;
  uint16_t id;
  const uint8_t* data;
  uint32_t size;
};

// Sorted by id (strings) and by type then id (resources).
extern const BuiltinString kBuiltinStrings[];
extern const size_t kBuiltinStringCount;
extern const BuiltinResource kBuiltinResources[];
extern const size_t kBuiltinResourceCount;

}  // namespace plat
