// Looks up the resources rescomp compiled in, and those tests add at run time.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/internal/resource_table.h"
#include "platform/plat_language.h"
#include "platform/plat_resources.h"

namespace plat {
namespace {

// Each lookup tries the entries added at run time, then the current language's tables, then the
// default ones, so a language table may leave out what it does not change. Results are views, not
// copies: one into an added entry lasts until that entry is replaced or cleared.
struct Added {
  std::map<std::pair<std::string, uint16_t>, std::vector<uint8_t>> resources;
  std::map<uint16_t, std::u16string> strings;
};

Added& added() {
  static Added a;
  return a;
}

// The current language's own tables; none for English.
const BuiltinLanguage* Language() {
  const std::string& code = CurrentLanguage();
  for (size_t i = 0; i < kBuiltinLanguageCount; ++i)
    if (code == kBuiltinLanguages[i].code) return &kBuiltinLanguages[i];
  return nullptr;
}

// A linear scan, so the table needs no order; entries with null data are passed over, which lets
// the caller fall back to the next table.
const BuiltinResource* FindIn(const BuiltinResource* begin, size_t count, std::string_view type, uint16_t id) {
  const BuiltinResource* end = begin + count;
  const BuiltinResource* it =
      std::find_if(begin, end, [&](const BuiltinResource& r) { return r.data && r.id == id && type == r.type; });
  return it == end ? nullptr : it;
}

// A binary search: the table must be sorted by ascending id, or strings that are there go unfound.
const BuiltinString* FindIn(const BuiltinString* begin, size_t count, uint16_t id) {
  const BuiltinString* end = begin + count;
  const BuiltinString* it =
      std::lower_bound(begin, end, id, [](const BuiltinString& s, uint16_t v) { return s.id < v; });
  return it == end || it->id != id ? nullptr : it;
}

}  // namespace

std::span<const uint8_t> FindResource(std::string_view type, uint16_t id) {
  auto& extra = added().resources;
  // An added entry wins even when its bytes are empty, and then looks the same to the caller as a
  // missing resource.
  if (auto it = extra.find({std::string(type), id}); it != extra.end()) return it->second;
  const BuiltinResource* found = nullptr;
  if (const BuiltinLanguage* l = Language()) found = FindIn(l->resources, l->resourceCount, type, id);
  if (!found) found = FindIn(kBuiltinResources, kBuiltinResourceCount, type, id);
  if (!found) return {};
  return {found->data, found->size};
}

std::u16string_view LoadString(uint16_t id) {
  auto& extra = added().strings;
  if (auto it = extra.find(id); it != extra.end()) return it->second;
  const BuiltinString* found = nullptr;
  if (const BuiltinLanguage* l = Language()) found = FindIn(l->strings, l->stringCount, id);
  if (!found) found = FindIn(kBuiltinStrings, kBuiltinStringCount, id);
  if (!found) return {};
  return {found->text, found->length};
}

// `units` counts the terminating zero: five characters into a buffer of 4 copy min(5, 3) = 3 and
// put the zero at index 3. An unknown id leaves an empty string.
void LoadStringInto(uint16_t id, char16_t* buffer, size_t units) {
  if (units == 0) return;
  const std::u16string_view text = LoadString(id);
  const size_t n = std::min(text.size(), units - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
}

void AddResource(std::string_view type, uint16_t id, std::vector<uint8_t> bytes) {
  added().resources[{std::string(type), id}] = std::move(bytes);
}

void AddString(uint16_t id, std::u16string text) { added().strings[id] = std::move(text); }

// Ends every view still held into an added entry; the built-in tables answer again from the next
// lookup.
void ClearAddedResources() {
  added().resources.clear();
  added().strings.clear();
}

}  // namespace plat
