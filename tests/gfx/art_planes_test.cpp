// The game's own art as the program carries it: plane sizes and masks, the sprite sheet's
// regions, the atom frames, and the program icon made beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plat_resources.h"
#include "tests/gfx/gfx_fixture.h"
#include "tools/artgen/plane_layout.h"

namespace velbrin::test {
namespace {

using artgen::Fit;
using artgen::kPlanes;
using artgen::PlaneLayout;
using artgen::Region;

// Every plane of the game loaded as the game loads them, from the program's resources.
class ArtTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    ASSERT_EQ(KLLoadAllPlanes(), 0);
    for (const PlaneLayout& layout : kPlanes) ASSERT_NE(KLGetPlane(layout.id), nullptr) << layout.id;
  }
  static const KLPlane& Plane(uint16_t id) { return *KLGetPlane(id); }
};

const PlaneLayout& Layout(uint16_t id) {
  return *std::find_if(std::begin(kPlanes), std::end(kPlanes), [id](const PlaneLayout& p) { return p.id == id; });
}

bool Opaque(const KLPlane& p, int x, int y) { return p.mask->row(y)[x] == 0; }

// Opaque pixels of a rectangle and whether any lies on each of its edges.
struct Coverage {
  int opaque = 0;
  bool left = false, right = false, top = false, bottom = false;
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};
Coverage Cover(const KLPlane& p, int x0, int y0, int w, int h) {
  Coverage c;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      if (!Opaque(p, x, y)) continue;
      ++c.opaque;
      c.left |= x == x0, c.right |= x == x0 + w - 1, c.top |= y == y0, c.bottom |= y == y0 + h - 1;
      c.minX = std::min(c.minX, x - x0), c.maxX = std::max(c.maxX, x - x0);
      c.minY = std::min(c.minY, y - y0), c.maxY = std::max(c.maxY, y - y0);
    }
  return c;
}

TEST_F(ArtTest, EveryPlaneHasItsSizeAndItsMaskHoldsOnlyBlackAndWhite) {
  for (const PlaneLayout& layout : kPlanes) {
    SCOPED_TRACE(layout.id);
    const KLPlane& plane = Plane(layout.id);
    EXPECT_EQ(plane.width, layout.width);
    EXPECT_EQ(plane.height, layout.height);
    ASSERT_EQ(plane.mask != nullptr, layout.maskId != 0);
    if (!plane.mask) continue;
    int opaque = 0, clear = 0, other = 0;
    for (int y = 0; y < plane.height; ++y)
      for (int x = 0; x < plane.width; ++x) {
        const uint16_t m = plane.mask->row(y)[x];
        m == 0 ? ++opaque : m == 0xFFFF ? ++clear : ++other;
      }
    EXPECT_EQ(other, 0);
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
  }
}

TEST_F(ArtTest, EveryRegionOfTheSpriteSheetHoldsAWholePicture) {
  const KLPlane& sheet = Plane(2000);
  for (const Region& r : Layout(2000).regions) {
    SCOPED_TRACE(r.name);
    ASSERT_LE(r.x + r.width, sheet.width);
    ASSERT_LE(r.y + r.height, sheet.height);
    const Coverage c = Cover(sheet, r.x, r.y, r.width, r.height);
    // Something real is drawn: at least a fifth of the area (the thinnest are the brackets).
    EXPECT_GE(c.opaque * 5, r.width * r.height) << c.opaque << " opaque pixels";
    switch (r.fit) {
      case Fit::Inside:
        EXPECT_FALSE(c.left || c.right || c.top || c.bottom) << "touches an edge, so it is cut off";
        break;
      case Fit::Across: EXPECT_FALSE(c.left || c.right) << "touches a side, so it is cut off"; break;
      case Fit::Full: EXPECT_EQ(c.opaque, r.width * r.height) << "has holes"; break;
      case Fit::Edge:
      case Fit::Area: break;
    }
  }
}

TEST_F(ArtTest, PathArrowsMeetTheirLinesAtTheCellCentre) {
  // An arrow's shaft continues the 2-pixel line: its two middle columns (or rows) are drawn
  // over the whole length, so a path has no gap or step where a line meets an arrow.
  const KLPlane& sheet = Plane(2000);
  const struct {
    const char* name;
    int x, y, w, h;
    bool upright;
    bool headFirst;  // the head lies in the first 8 rows (or columns)
  } kArrows[] = {{"arrow up", 105, 20, 6, 16, true, true},
                 {"arrow down", 99, 20, 6, 16, true, false},
                 {"arrow left", 99, 37, 16, 6, false, true},
                 {"arrow right", 99, 43, 16, 6, false, false}};
  for (const auto& a : kArrows) {
    SCOPED_TRACE(a.name);
    for (int i = 0; i < (a.upright ? a.h : a.w); ++i) {
      for (int k = 2; k <= 3; ++k) {
        const int x = a.upright ? a.x + k : a.x + i, y = a.upright ? a.y + i : a.y + k;
        EXPECT_TRUE(Opaque(sheet, x, y)) << x << ", " << y;
      }
      // Beyond the head only the shaft is drawn.
      const bool head = a.headFirst ? i < 8 : i >= 8;
      if (!head) {
        const int x = a.upright ? a.x : a.x + i, y = a.upright ? a.y + i : a.y;
        EXPECT_FALSE(Opaque(sheet, x, y)) << "shaft wider than the line at " << x << ", " << y;
      }
    }
  }
}

TEST_F(ArtTest, AtomFramesAreCentredAndClearOfTheirSquaresEdges) {
  const KLPlane& atoms = Plane(2002);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 8; ++col) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " column " << col);
      const Coverage c = Cover(atoms, 16 * col, 16 * row, 16, 16);
      ASSERT_GT(c.opaque, 0);
      EXPECT_FALSE(c.left || c.right || c.top || c.bottom);
      // The margins left and right, top and bottom, differ by at most a pixel.
      EXPECT_LE(std::abs(c.minX - (15 - c.maxX)), 1);
      EXPECT_LE(std::abs(c.minY - (15 - c.maxY)), 1);
    }
}

// Grey level of a 5-6-5 pixel, 0..255.
double Grey(uint16_t p) {
  const double r = (p >> 11) * 255.0 / 31, g = ((p >> 5) & 63) * 255.0 / 63, b = (p & 31) * 255.0 / 31;
  return 0.299 * r + 0.587 * g + 0.114 * b;
}

TEST_F(ArtTest, TheEightFullAtomsDifferInGreyAlone) {
  // Seen in grey, every pair of full atoms must differ clearly in a pattern of pixels, not
  // only a little in overall lightness: many pixels far apart in grey.
  const KLPlane& atoms = Plane(2002);
  const double board = Grey(Plane(2004).image->row(29 + 8)[16 + 8]);
  const auto grey = [&](int colour, int x, int y) {
    const int px = 16 * colour + x, py = 16 + y;
    return Opaque(atoms, px, py) ? Grey(atoms.image->row(py)[px]) : board;
  };
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      int distinct = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) distinct += std::abs(grey(a, x, y) - grey(b, x, y)) >= 40;
      EXPECT_GE(distinct, 12) << artgen::kAtomColours[a] << " and " << artgen::kAtomColours[b];
    }
}

TEST_F(ArtTest, OpaquePicturesMatchWhatTheyAreDrawnOver) {
  // A bomb icon replaces the counter's place of the background: outside the bomb and its
  // number (the left and right columns, the top and bottom rows) it must be that place.
  const KLPlane& background = Plane(2004);
  const KLPlane& icons = Plane(2006);
  for (int i = 0; i < 6; ++i) {
    const int ix = 34 * (i % 3), iy = 24 * (i / 3);
    int differ = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 34; ++x) {
        if (x > 1 && x < 32 && y > 1 && y < 22) continue;
        differ += icons.image->row(iy + y)[ix + x] != background.image->row(2 + y)[6 + x];
      }
    EXPECT_EQ(differ, 0) << "icon " << i;
  }
  // The high-score plate is drawn on black: its corners are black.
  const KLPlane& plate = Plane(2001);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{98, 0}, std::pair{0, 33}, std::pair{98, 33}})
    EXPECT_EQ(plate.image->row(y)[x], 0) << x << ", " << y;
}

// Width and height from a PNG file's header, or nothing when it is no PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  unsigned char head[24] = {};
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (got != sizeof head || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return std::nullopt;
  const auto be32 = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  return std::pair{be32(16), be32(20)};
}

TEST_F(ArtTest, TheProgramIconIsAResourceAndAFileForEveryDesktopSize) {
  // The resource in the platform's text form: "W H", palette lines "C RRGGBB", "pixels",
  // then the rows, every character a palette key or '.' for transparent.
  const std::span<const uint8_t> bytes = plat::FindResource("ICON", artgen::kIconResource);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  int width = 0, height = 0;
  ASSERT_TRUE(in >> width >> height);
  EXPECT_EQ(width, artgen::kIconResourceSize);
  EXPECT_EQ(height, artgen::kIconResourceSize);
  std::set<char> keys;
  std::string word, hex;
  while (in >> word && word != "pixels") {
    ASSERT_EQ(word.size(), 1u);
    ASSERT_TRUE(in >> hex);
    EXPECT_EQ(hex.size(), 6u);
    EXPECT_NE(word[0], '.');
    EXPECT_TRUE(keys.insert(word[0]).second) << "key " << word << " twice";
  }
  ASSERT_EQ(word, "pixels");
  std::vector<std::string> rows(static_cast<size_t>(height));
  for (std::string& row : rows) {
    ASSERT_TRUE(in >> row);
    ASSERT_EQ(row.size(), static_cast<size_t>(width));
    for (const char c : row) EXPECT_TRUE(c == '.' || keys.count(c)) << c;
  }
  EXPECT_EQ(rows.front().front(), '.');  // the rounded tile leaves its corners clear
  EXPECT_NE(rows[size_t(height) / 2][size_t(width) / 2], '.');
  for (const int size : artgen::kIconSizes) {
    const std::string n = std::to_string(size);
    const std::string path = std::string(VELBRIN_BINARY_DIR) + "/icons/hicolor/" + n + "x" + n + "/apps/velbrin.png";
    EXPECT_EQ(PngSize(path), (std::pair{size, size})) << path;
  }
  FILE* svg = std::fopen((std::string(VELBRIN_BINARY_DIR) + "/icons/hicolor/scalable/apps/velbrin.svg").c_str(), "rb");
  EXPECT_NE(svg, nullptr);
  if (svg) std::fclose(svg);
}

}  // namespace
}  // namespace velbrin::test
