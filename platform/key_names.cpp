// The script names of the virtual keys.
#include "platform/internal/key_names.h"

#include <array>
#include <utility>

#include "platform/plat_types.h"

namespace plat::detail {
namespace {

// Translates between virtual keys and script names through one table searched in both directions,
// so a name written for a key reads back as that key. Letters need no entries, because their key
// code is their character.
constexpr std::array<std::pair<const char*, uint32_t>, 11> kNamed = {{
    {"LEFT", VK_LEFT},
    {"UP", VK_UP},
    {"RIGHT", VK_RIGHT},
    {"DOWN", VK_DOWN},
    {"RETURN", VK_RETURN},
    {"SPACE", VK_SPACE},
    {"BACK", VK_ESCAPE},
    {"F1", VK_F1},
    {"F2", VK_F2},
    {"CONTROL", VK_CONTROL},
    {"PAUSE", VK_PAUSE},
}};

}  // namespace

std::optional<uint32_t> KeyForName(const std::string& name) {
  for (const auto& [text, key] : kNamed) {
    if (name == text) return key;
  }
  // The match is case-sensitive: "A" gives 65, while "a" and "AB" give nullopt.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return static_cast<uint32_t>(name[0]);
  return std::nullopt;
}

std::string NameForKey(uint32_t virtualKey) {
  for (const auto& [text, key] : kNamed) {
    if (virtualKey == key) return text;
  }
  if (virtualKey >= 'A' && virtualKey <= 'Z') return std::string(1, static_cast<char>(virtualKey));
  return {};
}

}  // namespace plat::detail
