// Parsers of the art sources.
//   palette.txt: lines "name #rrggbb"; '#' followed by a space starts a comment line.
//   pixels.txt:  "[name]" starts a glyph, whose rows of '#' and '.' follow, all one length.
#include "tools/artgen/art_sources.h"

#include <fstream>
#include <sstream>

namespace artgen {
namespace {

// Reads the palette and the glyph bitmaps from a folder into memory, then hands them out by name.
// The ArtSources constructor does all the parsing and throws Failure with file and line number at
// the first bad line, so a constructed object holds only checked entries. The lookups throw as
// well when a name is missing.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Takes exactly '#' and six hex digits of either case, and leaves out untouched on failure.
// "#ff8000" becomes 255/255, 128/255 and 0/255, about 1.0, 0.502 and 0.0.
bool ParseHex(const std::string& text, Rgb* out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned v = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * 16 + unsigned(d);
  }
  *out = {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
  return true;
}

}  // namespace

ArtSources::ArtSources(const std::string& folder) : folder_(folder) {
  const std::string palettePath = folder + "/palette.txt";
  std::ifstream palette(palettePath);
  if (!palette) throw Failure(palettePath + ": cannot open");
  std::string line;
  for (int n = 1; std::getline(palette, line); ++n) {
    line = Trim(line);
    // Colour values start with '#' too, so a comment needs a space after it or nothing at all.
    if (line.empty() || line.rfind("# ", 0) == 0 || line == "#") continue;
    std::istringstream words(line);
    std::string name, hex, rest;
    // A missing value leaves hex empty, which ParseHex refuses, and a third word lands in rest;
    // both are reported as a malformed line.
    words >> name >> hex >> rest;
    Rgb c;
    const std::string where = palettePath + ":" + std::to_string(n) + ": ";
    if (!ParseHex(hex, &c) || !rest.empty()) throw Failure(where + "expected \"name #rrggbb\"");
    if (!colours_.emplace(name, c).second) throw Failure(where + "colour '" + name + "' named twice");
  }

  const std::string pixelsPath = folder + "/pixels.txt";
  std::ifstream pixels(pixelsPath);
  if (!pixels) throw Failure(pixelsPath + ": cannot open");
  // Stays null until the first "[name]" line, which is how a pixel row before any heading is
  // caught.
  Glyph* current = nullptr;
  for (int n = 1; std::getline(pixels, line); ++n) {
    line = Trim(line);
    const std::string where = pixelsPath + ":" + std::to_string(n) + ": ";
    // Unlike in the palette, a lone '#' is no comment here but a row one pixel wide.
    if (line.empty() || line.rfind("# ", 0) == 0) continue;
    if (line.front() == '[') {
      if (line.back() != ']') throw Failure(where + "unclosed glyph name");
      const std::string name = line.substr(1, line.size() - 2);
      auto [it, fresh] = glyphs_.emplace(name, Glyph{});
      if (!fresh) throw Failure(where + "glyph '" + name + "' named twice");
      current = &it->second;
      continue;
    }
    if (!current) throw Failure(where + "pixel row outside a glyph");
    if (line.find_first_not_of("#.") != std::string::npos) throw Failure(where + "a pixel row holds only '#' and '.'");
    // Width 0 means no row has been read yet, as blank lines never get this far; the first row
    // sets the width for the rest.
    if (current->width && int(line.size()) != current->width) throw Failure(where + "row of another length");
    current->width = int(line.size());
    current->rows.push_back(line);
    current->height = int(current->rows.size());
  }
}

Rgb ArtSources::colour(const std::string& name) const {
  const auto it = colours_.find(name);
  if (it == colours_.end()) throw Failure(folder_ + "/palette.txt: no colour '" + name + "'");
  return it->second;
}

// The caller states the size it is going to draw, so a glyph edited to other dimensions fails here
// by name. A heading without rows counts as 0 x 0.
const Glyph& ArtSources::glyph(const std::string& name, int width, int height) const {
  const auto it = glyphs_.find(name);
  if (it == glyphs_.end()) throw Failure(folder_ + "/pixels.txt: no glyph '" + name + "'");
  if (it->second.width != width || it->second.height != height)
    throw Failure(folder_ + "/pixels.txt: glyph '" + name + "' must be " + std::to_string(width) + " x " +
                  std::to_string(height));
  return it->second;
}

// Blends linearly: t = 0 gives a, t = 1 gives b, and 0.2 to 0.6 at t = 0.25 gives 0.3. t is not
// clamped, so values outside 0 to 1 extrapolate.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

}  // namespace artgen
