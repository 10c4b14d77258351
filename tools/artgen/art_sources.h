// The editable art sources of resources/art: the colour list and the pixel-grid glyphs.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// Any fault in a source or an output; main prints its message as one line.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A picture drawn on the pixel grid: rows of equal length, '#' set, '.' clear.
struct Glyph {
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;
  bool set(int x, int y) const { return rows[size_t(y)][size_t(x)] == '#'; }
};

class ArtSources {
 public:
  // Reads palette.txt and pixels.txt from the folder; throws Failure naming file and line.
  explicit ArtSources(const std::string& folder);

  Rgb colour(const std::string& name) const;
  // The glyph, which must be width x height (the size its place in a plane allows).
  const Glyph& glyph(const std::string& name, int width, int height) const;
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::map<std::string, Rgb> colours_;
  std::map<std::string, Glyph> glyphs_;
};

// A colour between a and b (t = 0 gives a).
Rgb Mix(Rgb a, Rgb b, double t);

}  // namespace artgen
