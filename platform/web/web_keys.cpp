// The desktop's key table for the browser: arrows (and the keypad's, with Num Lock off) are the
// controller, Enter, Space and the keypad's 5 its centre press, Escape and Backspace are Back,
// F1 and F2 (and the Menu key) the soft keys, Control and the letters for the accelerators.
#include "platform/web/web_keys.h"

#include "platform/plat_types.h"

namespace plat::detail {

uint32_t VirtualKeyForWebKey(std::string_view key) {
  struct Row {
    std::string_view key;
    uint32_t vk;
  };
  static constexpr Row kTable[] = {
      {"ArrowLeft", VK_LEFT}, {"ArrowRight", VK_RIGHT}, {"ArrowUp", VK_UP},   {"ArrowDown", VK_DOWN},
      {"Left", VK_LEFT},      {"Right", VK_RIGHT},      {"Up", VK_UP},        {"Down", VK_DOWN},
      {"Enter", VK_RETURN},   {" ", VK_RETURN},         {"Clear", VK_RETURN}, {"Escape", VK_ESCAPE},
      {"Esc", VK_ESCAPE},     {"Backspace", VK_ESCAPE}, {"F1", VK_F1},        {"F2", VK_F2},
      {"ContextMenu", VK_F2}, {"Apps", VK_F2},          {"Pause", VK_PAUSE},  {"Control", VK_CONTROL},
  };
  for (const Row& row : kTable) {
    if (row.key == key) return row.vk;
  }
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<uint32_t>('A' + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c);
  }
  return 0;
}

char16_t CharacterForWebKey(std::string_view key) {
  if (key.size() != 1) return 0;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  return c > ' ' && c < 0x7F ? static_cast<char16_t>(c) : 0;
}

}  // namespace plat::detail
