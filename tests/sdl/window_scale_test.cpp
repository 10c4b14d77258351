// The SDL window's letterbox, pointer mapping and zoomed copy of the device screen.
#include "platform/sdl/window_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WindowScale, FitsTheLargestIntegerZoomCentred) {
  struct Case {
    int windowW, windowH, zoom, x, y;
  };
  // The tighter side sets the zoom: 800x700 has room for 4 across but 3 down, so the picture is
  // 528x660 with borders of (800 - 528) / 2 = 136 and (700 - 660) / 2 = 20. An odd remainder
  // rounds down, as 527 - 352 = 175 gives 87. Zoom never falls below 1 nor the offset below 0, so
  // at 100x100 the picture starts in the corner and runs off the right and bottom.
  for (const Case c : {Case{528, 660, 3, 0, 0}, Case{800, 700, 3, 136, 20}, Case{1920, 1080, 4, 608, 100},
                       Case{176, 220, 1, 0, 0}, Case{100, 100, 1, 0, 0}, Case{527, 660, 2, 87, 110}}) {
    const plat::Letterbox box = plat::FitLetterbox(176, 220, c.windowW, c.windowH);
    EXPECT_EQ(box.zoom, c.zoom) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(box.x, c.x) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(box.y, c.y) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(box.width, 176 * c.zoom);
    EXPECT_EQ(box.height, 220 * c.zoom);
  }
}

TEST(WindowScale, PointerTakesOffZoomAndBorderAndStaysOutsideOnTheBorder) {
  const plat::Letterbox box = plat::FitLetterbox(176, 220, 800, 700);  // zoom 3 at (136, 20)
  struct Case {
    int x, y, deviceX, deviceY;
  };
  // The division must round down, not towards zero as C++ does: 135 lies one pixel left of the
  // picture, and -1 / 3 would give column 0 instead of -1. Likewise (0 - 136) / 3 becomes -46.
  // Past the right and bottom edges the result is not clamped, so 664 gives 176, one beyond the
  // last column.
  for (const Case c : {Case{136, 20, 0, 0}, Case{138, 22, 0, 0}, Case{139, 23, 1, 1}, Case{663, 679, 175, 219},
                       Case{664, 680, 176, 220}, Case{135, 19, -1, -1}, Case{0, 0, -46, -7}}) {
    // No case expects 99, so an output left unwritten fails.
    int dx = 99, dy = 99;
    plat::WindowToDevice(box, c.x, c.y, &dx, &dy);
    EXPECT_EQ(dx, c.deviceX) << c.x << "," << c.y;
    EXPECT_EQ(dy, c.deviceY) << c.x << "," << c.y;
  }
}

// Each destination pixel is the widened source pixel under it, or black on the border; a
// window smaller than the picture crops it without writing past the surface.
TEST(WindowScale, CopyMatchesAPixelByPixelReference) {
  const int sw = 5, sh = 4;
  std::vector<uint16_t> source(sw * sh);
  // The cast keeps the low 16 bits, and the extra term on odd pixels sets neighbours apart, so a
  // copy that is off by one pixel shows up.
  for (int i = 0; i < sw * sh; ++i) source[i] = static_cast<uint16_t>(i * 2897 + 0x801F * (i & 1));
  const plat::Rgb32Layout layout{16, 8, 0};
  // The top bits of each channel are repeated in its low bits, so the full range is reached: red
  // 31 becomes 248 | 7 = 255, and 0 stays 0.
  auto widen = [](uint16_t c) {
    const uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
  };
  struct Size {
    int w, h;
  };
  // In turn: zoom 3 with a border, zoom 3 filling the window exactly, zoom 1 cropped, and zoom 2
  // with one spare column and row at the right and bottom.
  for (const Size d : {Size{17, 13}, Size{15, 12}, Size{3, 2}, Size{11, 9}}) {
    const int pitchPixels = d.w + 3;  // rows padded, as a window surface's may be
    // The fill is not black, so a border pixel that was skipped fails too. The 8 extra words catch
    // writes past the last row.
    std::vector<uint32_t> dest(static_cast<size_t>(pitchPixels) * d.h + 8, 0xDEADBEEF);
    const plat::Letterbox box = plat::FitLetterbox(sw, sh, d.w, d.h);
    // The source stride counts pixels, the destination pitch counts bytes, hence the * 4.
    plat::ScaleToRgb32(source.data(), sw, sh, sw, box, layout, reinterpret_cast<uint8_t*>(dest.data()), d.w, d.h,
                       pitchPixels * 4);
    for (int y = 0; y < d.h; ++y) {
      for (int x = 0; x < d.w; ++x) {
        const int sx = (x - box.x) / box.zoom, sy = (y - box.y) / box.zoom;
        // The comparisons with box.x and box.y are needed because the division truncates: at 17x13
        // the box starts at x = 1, and x = 0 would also give sx = 0.
        const bool inside = x >= box.x && y >= box.y && sx < sw && sy < sh;
        const uint32_t want = inside ? widen(source[sy * sw + sx]) : 0;
        ASSERT_EQ(dest[y * pitchPixels + x], want) << d.w << "x" << d.h << " at " << x << "," << y;
      }
      for (int x = d.w; x < pitchPixels; ++x) ASSERT_EQ(dest[y * pitchPixels + x], 0xDEADBEEFu) << "padding written";
    }
    for (size_t i = static_cast<size_t>(pitchPixels) * d.h; i < dest.size(); ++i) ASSERT_EQ(dest[i], 0xDEADBEEFu);
  }
}

// Redrawing a band of rows writes exactly the window rows the band covers, as a whole redraw
// draws them, and leaves the rest of the window alone.
TEST(WindowScale, ABandOfRowsRedrawsOnlyItsWindowRows) {
  const int sw = 6, sh = 5, dw = 22, dh = 19;  // zoom 3 at (2, 2)
  std::vector<uint16_t> source(sw * sh);
  for (int i = 0; i < sw * sh; ++i) source[i] = static_cast<uint16_t>(i * 7919);
  const plat::Letterbox box = plat::FitLetterbox(sw, sh, dw, dh);
  std::vector<uint32_t> whole(dw * dh);
  plat::ScaleToRgb32(source.data(), sw, sh, sw, box, plat::Rgb32Layout{0, 8, 16},
                     reinterpret_cast<uint8_t*>(whole.data()), dw, dh, dw * 4);
  struct Band {
    int first, end, destFirst, destEnd;
  };
  // Source row r covers window rows 2 + 3r up to 2 + 3(r + 1), so rows 1 to 3 give 5 to 11. The
  // end is exclusive; an empty band reports equal ends, and -3 to 99 is cut to the picture's 0 to
  // 5.
  for (const Band b :
       {Band{0, 5, 2, 17}, Band{1, 3, 5, 11}, Band{4, 5, 14, 17}, Band{2, 2, 8, 8}, Band{-3, 99, 2, 17}}) {
    std::vector<uint32_t> band(dw * dh, 0x12345678);
    int top = -1, bottom = -1;
    plat::ScaleRowsToRgb32(source.data(), sw, sh, sw, box, plat::Rgb32Layout{0, 8, 16},
                           reinterpret_cast<uint8_t*>(band.data()), dw, dh, dw * 4, b.first, b.end, &top, &bottom);
    EXPECT_EQ(top, b.destFirst);
    EXPECT_EQ(bottom, b.destEnd);
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // Within the band the whole window width is compared, so the black side borders are
        // redrawn as well. The border rows above and below stay untouched even for the full band.
        const bool inBand = y >= b.destFirst && y < b.destEnd;
        ASSERT_EQ(band[y * dw + x], inBand ? whole[y * dw + x] : 0x12345678u)
            << b.first << " row " << y << " col " << x;
      }
  }
}

// The changed rectangle bounds every differing pixel and nothing more; the padding past a row's
// width is not part of the picture.
TEST(WindowScale, ChangedRectBoundsTheDifferingPixels) {
  const int w = 7, h = 6, pitch = 9;
  std::vector<uint16_t> before(pitch * h);
  for (int i = 0; i < pitch * h; ++i) before[i] = static_cast<uint16_t>(i * 40503u);
  struct Point {
    int x, y;
  };
  struct Case {
    const char* name;
    std::vector<Point> changed;
    plat::PixelRect want;
  };
  // Sizes are inclusive of both extremes: changes at (5,1) and (2,4) span columns 2 to 5 and rows
  // 1 to 4, so 4 by 4. Columns 7 and 8 are padding.
  const std::vector<Case> cases{
      {"none", {}, {0, 0, 0, 0}},
      {"top left", {{0, 0}}, {0, 0, 1, 1}},
      {"bottom right", {{6, 5}}, {6, 5, 1, 1}},
      {"two apart", {{5, 1}, {2, 4}}, {2, 1, 4, 4}},
      {"whole row", {{0, 3}, {6, 3}}, {0, 3, 7, 1}},
      {"padding only", {{7, 2}, {8, 5}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> now = before;
    // Flipping bits changes a pixel whatever it held, which storing a fixed value would not
    // ensure.
    for (const Point p : c.changed) now[p.y * pitch + p.x] ^= 0x0421;
    const plat::PixelRect got = plat::ChangedRect(now.data(), before.data(), w, h, pitch);
    EXPECT_EQ(got.width, c.want.width) << c.name;
    EXPECT_EQ(got.height, c.want.height) << c.name;
    // With nothing changed, just the zero size counts; the position is left open.
    if (c.want.width > 0) {
      EXPECT_EQ(got.x, c.want.x) << c.name;
      EXPECT_EQ(got.y, c.want.y) << c.name;
    }
  }
}

// Redrawing a rectangle writes exactly the window pixels it covers, as a whole redraw draws
// them, also where the window crops the picture, and leaves every other pixel alone.
TEST(WindowScale, ARectangleRedrawsOnlyItsWindowPixels) {
  const int sw = 6, sh = 5;
  std::vector<uint16_t> source(sw * sh);
  for (int i = 0; i < sw * sh; ++i) source[i] = static_cast<uint16_t>(i * 7919);
  const plat::Rgb32Layout layout{0, 8, 16};
  struct Case {
    int dw, dh;
    // The rectangle is in source pixels, the result in window pixels. It is first cut to the
    // picture: {-2, -2, 3, 3} keeps source pixel (0,0) alone, so 3 by 3 at (2, 2). Then it is
    // scaled and cut to the window: at 4x3, {2, 1, 4, 4} keeps 2 by 2. A zero width stays zero,
    // yet its position and height are still scaled.
    plat::PixelRect rect, want;
  };
  // 22 x 19: zoom 3 at (2, 2); 10 x 8: zoom 1 at (2, 1); 4 x 3: zoom 1, cropped; 17 x 11: zoom 2 at (2, 0).
  for (const Case c : {Case{22, 19, {1, 1, 2, 3}, {5, 5, 6, 9}}, Case{22, 19, {0, 0, 6, 5}, {2, 2, 18, 15}},
                       Case{22, 19, {5, 4, 9, 9}, {17, 14, 3, 3}}, Case{22, 19, {3, 2, 0, 2}, {11, 8, 0, 6}},
                       Case{22, 19, {-2, -2, 3, 3}, {2, 2, 3, 3}}, Case{10, 8, {4, 3, 2, 2}, {6, 4, 2, 2}},
                       Case{4, 3, {2, 1, 4, 4}, {2, 1, 2, 2}}, Case{17, 11, {4, 0, 2, 2}, {10, 0, 4, 4}}}) {
    const plat::Letterbox box = plat::FitLetterbox(sw, sh, c.dw, c.dh);
    std::vector<uint32_t> whole(c.dw * c.dh);
    plat::ScaleToRgb32(source.data(), sw, sh, sw, box, layout, reinterpret_cast<uint8_t*>(whole.data()), c.dw, c.dh,
                       c.dw * 4);
    std::vector<uint32_t> part(c.dw * c.dh, 0x12345678);
    const plat::PixelRect got = plat::ScaleRectToRgb32(
        source.data(), sw, sh, sw, box, layout, reinterpret_cast<uint8_t*>(part.data()), c.dw, c.dh, c.dw * 4, c.rect);
    const std::string name = std::to_string(c.dw) + "x" + std::to_string(c.dh) + " rect " + std::to_string(c.rect.x) +
                             "," + std::to_string(c.rect.y);
    EXPECT_EQ(got.x, c.want.x) << name;
    EXPECT_EQ(got.y, c.want.y) << name;
    EXPECT_EQ(got.width, c.want.width) << name;
    EXPECT_EQ(got.height, c.want.height) << name;
    for (int y = 0; y < c.dh; ++y)
      for (int x = 0; x < c.dw; ++x) {
        // Unlike a band, a rectangle leaves the side borders alone: even the full 6 by 5 one
        // writes just the 18 by 15 picture.
        const bool inside = x >= got.x && x < got.x + got.width && y >= got.y && y < got.y + got.height;
        ASSERT_EQ(part[y * c.dw + x], inside ? whole[y * c.dw + x] : 0x12345678u) << name << " at " << x << "," << y;
      }
  }
}

}  // namespace
