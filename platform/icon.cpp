// Reads the text form of icons and draws them scaled.
#include "platform/internal/icon.h"

#include <map>
#include <sstream>
#include <string>

#include "platform/plat_number.h"
#include "platform/plat_resources.h"

namespace plat::detail {

// The text holds width and height, pairs of a one-character symbol and six hex digits, the word
// "pixels", then one word per row. For example `2 1 a ff0000 pixels a.` is a red pixel beside a
// transparent one. Any departure gives nullopt.
std::optional<Icon> LoadIcon(uint16_t id) {
  const std::span<const uint8_t> bytes = FindResource("ICON", id);
  if (bytes.empty()) return std::nullopt;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  Icon icon;
  std::string widthText, heightText;
  if (!(in >> widthText >> heightText)) return std::nullopt;
  const std::optional<int64_t> width = ParseInteger(widthText, 1, 256);
  const std::optional<int64_t> height = ParseInteger(heightText, 1, 256);
  if (!width || !height) return std::nullopt;
  icon.width = static_cast<int>(*width);
  icon.height = static_cast<int>(*height);
  std::map<char, uint16_t> palette;
  std::string word;
  while (in >> word && word != "pixels") {
    std::string hex;
    // The length test makes all six digits compulsory; the range check alone would let a shorter
    // number through.
    if (word.size() != 1 || !(in >> hex) || hex.size() != 6) return std::nullopt;
    const std::optional<int64_t> colour = ParseInteger(hex, 0, 0xFFFFFF, 16);
    if (!colour) return std::nullopt;
    const auto rgb = static_cast<uint32_t>(*colour);
    palette[word[0]] =
        Rgb565(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF));
  }
  // The loop also ends when the text runs out, which is told apart here.
  if (word != "pixels") return std::nullopt;
  for (int row = 0; row < icon.height; ++row) {
    std::string line;
    // Exact row lengths make pixels and opaque hold width * height entries each, which DrawIcon's
    // indexing relies on.
    if (!(in >> line) || static_cast<int>(line.size()) != icon.width) return std::nullopt;
    for (char c : line) {
      auto it = palette.find(c);
      if (c != '.' && it == palette.end()) return std::nullopt;
      // A '.' is transparent even if the palette defines it; its 0 only keeps the two arrays in
      // step.
      icon.pixels.push_back(c == '.' ? 0 : it->second);
      icon.opaque.push_back(c != '.');
    }
  }
  return icon;
}

// Gives four bytes a pixel, row by row from the top, with alpha either 0 or 255.
std::vector<uint8_t> IconRgba(const Icon& icon) {
  std::vector<uint8_t> rgba;
  rgba.reserve(icon.pixels.size() * 4);
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    const uint16_t p = icon.pixels[i];
    // Widening repeats the top bits at the bottom: a red of 16 becomes 128 | 4 = 132.
    const uint8_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    // Bit replication, so that full 5-6-5 white is full white.
    rgba.insert(rgba.end(), {uint8_t(r << 3 | r >> 2), uint8_t(g << 2 | g >> 4), uint8_t(b << 3 | b >> 2),
                             uint8_t(icon.opaque[i] ? 255 : 0)});
  }
  return rgba;
}

// Scales by nearest pixel: with a 16-pixel icon drawn 32 wide, column 5 reads source column 5 * 16
// / 32 = 2. A zero or negative size draws nothing and never reaches the divisions.
void DrawIcon(PixelStore& store, const Icon& icon, int x, int y, int width, int height) {
  for (int row = 0; row < height; ++row) {
    const int ty = y + row;
    // Pixels off the store are skipped one by one, so a partly visible icon keeps its scale and
    // position.
    if (ty < 0 || ty >= store.height()) continue;
    const int sy = row * icon.height / height;
    for (int col = 0; col < width; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= store.width()) continue;
      const size_t i = static_cast<size_t>(sy) * icon.width + col * icon.width / width;
      if (icon.opaque[i]) store.row(ty)[tx] = icon.pixels[i];
    }
  }
}

}  // namespace plat::detail
