// The per-user settings store's text file: parsing and formatting.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat::detail {

struct StoredValue {
  uint32_t type;
  std::vector<uint8_t> data;
};

// Keys and value names are UTF-8; the map is ordered as the file is written.
using StoreKeys = std::map<std::string, std::map<std::string, StoredValue>>;

// The file's text for a set of keys.
std::string FormatStore(const StoreKeys& keys);
// The keys of a file's text; nullopt (with the line in *errorLine) if it cannot be parsed.
std::optional<StoreKeys> ParseStore(const std::string& text, int* errorLine);

}  // namespace plat::detail
