// Plane 2000, the sprite sheet: digits, banners, combo words, gauge tubes, the path pieces,
// the cursor frames and the title emblem, each at its place in plane_layout.h.
#include <cmath>
#include <string>

#include "tools/artgen/plane_layout.h"
#include "tools/artgen/planes.h"
#include "tools/artgen/shapes.h"

namespace artgen {
namespace {

const Region& Find(const char* name) {
  for (const Region& r : kSpriteSheetRegions)
    if (std::string(r.name) == name) return r;
  throw Failure(std::string("no region '") + name + "' in the sprite sheet layout");
}

// Draws `paint` into a canvas of the region's size and puts the flattened result in place.
template <typename Paint>
void Piece(Picture& sheet, const Region& r, Rgb matte, Paint paint) {
  Canvas canvas(r.width, r.height);
  paint(canvas);
  Place(sheet, canvas.flatten(matte), r.x, r.y);
}

void Digits(Picture& sheet, const ArtKit& kit) {
  const Rgb top = kit.art.colour("digit.top"), bottom = kit.art.colour("digit.bottom"), ink = kit.art.colour("ink");
  for (int d = 0; d < 10; ++d) {
    const Region& r = Find(("digit " + std::to_string(d)).c_str());
    Piece(sheet, r, ink, [&](Canvas& c) {
      const Glyph& g = kit.art.glyph("digit " + std::to_string(d), 4, 7);
      for (int y = -1; y <= g.height; ++y)
        for (int x = -1; x <= g.width; ++x) {
          const bool on = x >= 0 && y >= 0 && x < g.width && y < g.height && g.set(x, y);
          bool near = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              near = near || (nx >= 0 && ny >= 0 && nx < g.width && ny < g.height && g.set(nx, ny));
            }
          if (on)
            c.setPixel(x + 1, y + 1, Mix(top, bottom, double(y) / (g.height - 1)));
          else if (near)
            c.setPixel(x + 1, y + 1, ink);
        }
    });
  }
}

void ComboWords(Picture& sheet, const ArtKit& kit) {
  // The words are only ever drawn in their dark box, so they are smoothed over its face.
  static const char* const kWords[7] = {"COMBO!", "SUPER", "MEGA", "ULTRA", "HYPER", "GIGA", "MAX"};
  for (int i = 0; i < 7; ++i) {
    const Region& r = Find(kWords[i]);
    const Rgb c = kit.art.colour("combo." + std::to_string(i));
    Canvas canvas(r.width, r.height);
    WordStyle style{8, Mix(c, Rgb{1, 1, 1}, 0.55), c, {}, 0};
    const std::string& word = kit.words(2000, kWords[i]);
    kit.words.CheckFits(DrawWord(canvas.cr(), kit.type.small, style, word, 1, 0, r.width - 2, r.height), word);
    Place(sheet, canvas.flatten(kit.art.colour("panel.face"), 0.2), r.x, r.y);
  }
}

void Banner(Picture& sheet, const ArtKit& kit, const char* word, const char* top, const char* bottom) {
  const Region& r = Find(word);
  Piece(sheet, r, kit.art.colour("ink"), [&](Canvas& c) {
    WordStyle style{22, kit.art.colour(top), kit.art.colour(bottom), kit.art.colour("ink"), 1.8, {1, 1, 1}, 0.25};
    const std::string& text = kit.words(2000, word);
    kit.words.CheckFits(DrawWord(c.cr(), kit.type.DisplayFor(text), style, text, 1, 1, r.width - 2, r.height - 2),
                        text);
  });
}

void Tubes(Picture& sheet, const ArtKit& kit) {
  // Red and amber are drawn from y 70, below PAUSED, though only their lower parts are read.
  const struct {
    const char* name;
    const char* colour;
    int top;
  } kTubes[] = {{"red tube", "tube.red", 70},
                {"amber tube", "tube.amber", 70},
                {"green tube", "tube.green", 0},
                {"blue tube", "tube.blue", 0}};
  for (const auto& t : kTubes) {
    const Region& r = Find(t.name);
    Region drawn = r;
    drawn.height = int16_t(r.y + r.height - t.top);
    drawn.y = int16_t(t.top);
    Piece(sheet, drawn, kit.art.colour("ink"), [&](Canvas& c) {
      UprightTube(c, kit.art, 0, 0, drawn.width, drawn.height, true, kit.art.colour(t.colour), 8);
    });
  }
  const Region& combo = Find("combo tube");
  Piece(sheet, combo, kit.art.colour("ink"), [&](Canvas& c) {
    LyingTube(c, kit.art, 0, 0, combo.width, combo.height, true, kit.art.colour("tube.combo"),
              kit.art.colour("tube.combo.hot"), 9);
  });
}

void PathPieces(Picture& sheet, const ArtKit& kit) {
  const Rgb path = kit.art.colour("path");
  const Glyph& head = kit.art.glyph("arrow up", 6, 8);
  Canvas c(16, 29);  // the block x 99..114, y 20..48
  // Upright: the arrow pointing down (x 99), the line (x 101, under the arrow's shaft) and
  // the arrow pointing up (x 105).
  for (int y = 0; y < 8; ++y) c.setPixel(2, y, path), c.setPixel(3, y, path);
  DrawGlyph(c, head, 0, 8, path, 2);
  DrawGlyph(c, head, 6, 0, path, 0);
  for (int y = 8; y < 16; ++y) c.setPixel(8, y, path), c.setPixel(9, y, path);
  // Lying: the arrow pointing left (y 37) shares its middle rows with the line (y 39); the
  // arrow pointing right lies below (y 43).
  DrawGlyph(c, head, 0, 17, path, 3);
  for (int x = 8; x < 16; ++x) c.setPixel(x, 19, path), c.setPixel(x, 20, path);
  for (int x = 0; x < 8; ++x) c.setPixel(x, 25, path), c.setPixel(x, 26, path);
  DrawGlyph(c, head, 8, 23, path, 1);
  Place(sheet, c.flatten(path), 99, 20);
}

// Cursor brackets breathe in and out and brighten over the 8 frames.
void Cursors(Picture& sheet, const ArtKit& kit) {
  static const int kInset[8] = {0, 0, 1, 1, 2, 2, 1, 1};
  static const double kGlow[8] = {0.0, 0.15, 0.3, 0.45, 0.45, 0.3, 0.15, 0.0};
  const Glyph& corner = kit.art.glyph("bracket", 5, 5);
  const struct {
    const char* colour;
    int y;
  } kRows[] = {{"cursor.main", 190}, {"cursor.second", 206}};
  for (const auto& row : kRows) {
    for (int f = 0; f < 8; ++f) {
      Canvas c(16, 16);
      const Rgb colour = Mix(kit.art.colour(row.colour), Rgb{1, 1, 1}, kGlow[f]);
      const int i = kInset[f], far = 16 - i - corner.width;
      DrawGlyph(c, corner, i, i, colour, 0);
      DrawGlyph(c, corner, far, i, colour, 1);
      DrawGlyph(c, corner, far, far, colour, 2);
      DrawGlyph(c, corner, i, far, colour, 3);
      Place(sheet, c.flatten(colour), 16 * f, row.y);
    }
  }
}

}  // namespace

Picture DrawSpriteSheet(const ArtKit& kit) {
  Picture sheet(176, 280);
  Digits(sheet, kit);
  ComboWords(sheet, kit);
  Banner(sheet, kit, "LEVEL", "gold.top", "gold.bottom");
  Banner(sheet, kit, "UP!", "gold.top", "gold.bottom");
  Banner(sheet, kit, "VIVIZA", "fire.top", "fire.bottom");
  Banner(sheet, kit, "BOMB!", "fire.top", "fire.bottom");
  Banner(sheet, kit, "PAUSED", "ice.top", "ice.bottom");
  Banner(sheet, kit, "GAME OVER", "blood.top", "blood.bottom");
  Tubes(sheet, kit);
  PathPieces(sheet, kit);
  Cursors(sheet, kit);
  for (int f = 0; f < 6; ++f) {
    Canvas c(22, 18);
    DrawEmblemFrame(c, kit, f);
    Place(sheet, c.flatten(kit.art.colour("title.bottom")), 22 * f, 230);
  }
  return sheet;
}

}  // namespace artgen
