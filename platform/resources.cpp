// Looks up the resources rescomp compiled in, and those tests add at run time.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/internal/resource_table.h"
#include "platform/plat_resources.h"

namespace plat {
namespace {

struct Added {
  std::map<std::pair<std::string, uint16_t>, std::vector<uint8_t>> resources;
  std::map<uint16_t, std::u16string> strings;
};

Added& added() {
  static Added a;
  return a;
}

}  // namespace

std::span<const uint8_t> FindResource(std::string_view type, uint16_t id) {
  auto& extra = added().resources;
  if (auto it = extra.find({std::string(type), id}); it != extra.end()) return it->second;
  const BuiltinResource* begin = kBuiltinResources;
  const BuiltinResource* end = kBuiltinResources + kBuiltinResourceCount;
  const BuiltinResource* it =
      std::find_if(begin, end, [&](const BuiltinResource& r) { return r.id == id && type == r.type; });
  if (it == end) return {};
  return {it->data, it->size};
}

std::u16string_view LoadString(uint16_t id) {
  auto& extra = added().strings;
  if (auto it = extra.find(id); it != extra.end()) return it->second;
  const BuiltinString* begin = kBuiltinStrings;
  const BuiltinString* end = kBuiltinStrings + kBuiltinStringCount;
  const BuiltinString* it =
      std::lower_bound(begin, end, id, [](const BuiltinString& s, uint16_t v) { return s.id < v; });
  if (it == end || it->id != id) return {};
  return {it->text, it->length};
}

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

void ClearAddedResources() {
  added().resources.clear();
  added().strings.clear();
}

}  // namespace plat
