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

// A language's own tables, compiled from its catalogue: what it translates, and its own copies
// of resources (the art with its words); the English tables stand for everything else.
struct BuiltinLanguage {
  const char* code;  // "de", "pt_BR"
  const BuiltinString* strings;
  size_t stringCount;
  const BuiltinResource* resources;
  size_t resourceCount;
};

// Sorted by id (strings) and by type then id (resources); the English tables.
extern const BuiltinString kBuiltinStrings[];
extern const size_t kBuiltinStringCount;
extern const BuiltinResource kBuiltinResources[];
extern const size_t kBuiltinResourceCount;
// Every shipped language but English, in the order of the build's catalogue list.
extern const BuiltinLanguage kBuiltinLanguages[];
extern const size_t kBuiltinLanguageCount;

}  // namespace plat
