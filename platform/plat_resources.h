// Typed resources of the program, compiled in by tools/rescomp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Resource types: "BITMAP", "WAVE", "aPCM", "aPLN", "aBST", "aGML", "MENU", "SOFTKEYS",
// "DIALOG", "ACCEL", "ICON". An empty span when there is no such resource.
std::span<const uint8_t> FindResource(std::string_view type, uint16_t id);
// A string of the string table; empty when there is none.
std::u16string_view LoadString(uint16_t id);
// Copies string id into a buffer of units UTF-16 units, cut to fit and always terminated.
void LoadStringInto(uint16_t id, char16_t* buffer, size_t units);

// Tests (and tools) may add resources of their own, which take precedence over the built-in
// ones until they are cleared.
void AddResource(std::string_view type, uint16_t id, std::vector<uint8_t> bytes);
void AddString(uint16_t id, std::u16string text);
void ClearAddedResources();

}  // namespace plat
