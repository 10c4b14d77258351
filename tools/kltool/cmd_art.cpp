// kltool art: a contact sheet of every plane the game carries, magnified, with each region
// of the layout outlined and named, to check the art against its layout at a glance.
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "platform/plat_resources.h"
#include "platform/plat_screen.h"
#include "platform/plat_text.h"
#include "platform/utf.h"
#include "tools/artgen/plane_layout.h"
#include "tools/kltool/command.h"

namespace {

using artgen::PlaneLayout;
using artgen::Region;
using plat::PixelStore;
using plat::Rgb565;

// Builds one picture out of several bitmap resources, each enlarged, annotated and set at a fixed
// place, and writes it as a PNG. Run finds a layout for each panel, has LoadPlane fill an image
// and an optional mask, and passes them to DrawPanel, which paints onto the shared sheet through
// Put, Frame and Label. Later strokes cover earlier ones, so a plane's pixels go down before its
// outlines. A plane that fails to load leaves its place blank, and the rest of the sheet is still
// made.
constexpr uint16_t kBackground = Rgb565(40, 40, 48);
constexpr uint16_t kCheckLight = Rgb565(150, 150, 150);
constexpr uint16_t kCheckDark = Rgb565(110, 110, 110);
constexpr uint16_t kOutlines[] = {Rgb565(255, 240, 0), Rgb565(0, 240, 255), Rgb565(255, 80, 255), Rgb565(120, 255, 80)};
constexpr int kTitleHeight = 18;
constexpr int kGap = 16;

struct Panel {
  const PlaneLayout* layout;
  int zoom;
  int x, y;  // where the magnified plane's top-left lands on the sheet
};

// The plane's image and, when it has one, its mask, from the program's resources.
bool LoadPlane(const PlaneLayout& layout, PixelStore* image, PixelStore* mask) {
  const auto load = [](uint16_t id, PixelStore* store) {
    const std::span<const uint8_t> bitmap = plat::FindResource("BITMAP", id);
    KLBitmapInfo info{};
    // The size must be known before the store can be made, so a missing resource or an unreadable
    // header ends here, with the store as it was.
    if (bitmap.empty() || KLReadBitmapInfo(bitmap, &info) < 0) return false;
    *store = PixelStore(info.width, info.height);
    return KLConvertBitmap(bitmap, store) >= 0;
  };
  if (!load(layout.id, image)) return false;
  // An id of 0 means the plane has no mask; the caller's mask store is then left alone.
  if (layout.maskId && !load(layout.maskId, mask)) return false;
  // DrawPanel walks the image by the layout's width and height without checking them again, so an
  // image of another size has to be refused here.
  return image->width() == layout.width && image->height() == layout.height;
}

// Drops a pixel that falls outside the sheet, so callers may draw across its edges without
// clipping first.
void Put(PixelStore& s, int x, int y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < s.width() && y < s.height()) s.row(y)[x] = c;
}

// The outline lies inside the w x h rectangle: with x = 10 and w = 4 the vertical sides are
// columns 10 and 13.
void Frame(PixelStore& s, int x, int y, int w, int h, uint16_t c) {
  for (int i = 0; i < w; ++i) Put(s, x + i, y, c), Put(s, x + i, y + h - 1, c);
  for (int i = 0; i < h; ++i) Put(s, x, y + i, c), Put(s, x + w - 1, y + i, c);
}

// The text is drawn twice, first in black one pixel down and to the right, then in its colour on
// top. The shadow keeps it readable over light pixels, and the order matters.
void Label(PixelStore& s, const plat::Font* font, int x, int y, const std::string& text, uint16_t colour) {
  const std::u16string t = plat::ToUtf16(text);
  plat::DrawText(s, font, 0, x + 1, y + 1, t);
  plat::DrawText(s, font, colour, x, y, t);
}

void DrawPanel(PixelStore& sheet, const Panel& p, const PixelStore& image, const PixelStore* mask,
               const plat::Font* titleFont, const plat::Font* labelFont) {
  const PlaneLayout& l = *p.layout;
  std::string title =
      std::to_string(l.id) + " " + l.content + ", " + std::to_string(l.width) + " x " + std::to_string(l.height);
  if (l.maskId) title += ", mask " + std::to_string(l.maskId);
  title += " (x" + std::to_string(p.zoom) + ")";
  // The title takes the kTitleHeight strip above the panel, which the panel positions in Run leave
  // free.
  Label(sheet, titleFont, p.x, p.y - kTitleHeight, title, Rgb565(255, 255, 255));
  for (int y = 0; y < l.height * p.zoom; ++y)
    for (int x = 0; x < l.width * p.zoom; ++x) {
      // Whole-number division repeats each plane pixel over a zoom x zoom block: at zoom 4, sheet
      // offsets 0 to 3 all read pixel 0, and 4 to 7 read pixel 1.
      const int px = x / p.zoom, py = y / p.zoom;
      // A mask value other than 0 marks a transparent pixel, shown as checkerboard instead of
      // image.
      const bool clear = mask && mask->row(py)[px] != 0;
      // The checks are 8 sheet pixels a side whatever the zoom. Offset (8, 0) gives 1 and is
      // light, (8, 8) gives 2 and is dark.
      const uint16_t check = ((x / 8 + y / 8) % 2) ? kCheckLight : kCheckDark;
      Put(sheet, p.x + x, p.y + y, clear ? check : image.row(py)[px]);
    }
  // The black border sits one pixel outside the plane, hence the 2 added to each side, so it hides
  // none of the plane's own pixels.
  Frame(sheet, p.x - 1, p.y - 1, l.width * p.zoom + 2, l.height * p.zoom + 2, Rgb565(0, 0, 0));
  int k = 0;
  for (const Region& r : l.regions) {
    // The four colours go round in turn, so neighbours in the list differ and the fifth region has
    // the first one's colour again.
    const uint16_t colour = kOutlines[k++ % 4];
    Frame(sheet, p.x + r.x * p.zoom, p.y + r.y * p.zoom, r.width * p.zoom, r.height * p.zoom, colour);
    Label(sheet, labelFont, p.x + r.x * p.zoom + 2, p.y + r.y * p.zoom + 1, r.name, colour);
  }
  if (l.id == 2002) {
    // The atom plane: a frame grid, colour names above the columns, frame rows at the left.
    for (int c = 0; c < 8; ++c)
      for (int r = 0; r < 6; ++r)
        Frame(sheet, p.x + c * artgen::kAtomFrame * p.zoom, p.y + r * artgen::kAtomFrame * p.zoom,
              artgen::kAtomFrame * p.zoom, artgen::kAtomFrame * p.zoom, kOutlines[(c + r) % 2]);
    static const char* const kRows[6] = {"announced", "full", "pop 2", "pop 3", "pop 4", "explosion"};
    for (int r = 0; r < 6; ++r) Label(sheet, labelFont, p.x + 2, p.y + r * 16 * p.zoom + 1, kRows[r], kOutlines[0]);
    // The names stand 13 sheet pixels above the end of the first 16-pixel row: at zoom 4 that is
    // 51 below the plane's top, clear of the row name at 1.
    for (int c = 0; c < 8; ++c)
      Label(sheet, labelFont, p.x + c * 16 * p.zoom + 2, p.y + 16 * p.zoom - 13, artgen::kAtomColours[c], kOutlines[1]);
  }
}

int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("art", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: kltool art OUT.png\n");
    return 2;
  }
  // The sprite sheet large on the left; the others in two columns on the right.
  const auto layout = [](uint16_t id) -> const PlaneLayout* {
    for (const PlaneLayout& l : artgen::kPlanes)
      if (l.id == id) return &l;
    return nullptr;
  };
  const int left = kGap, top = kGap + kTitleHeight;
  // The sprite sheet is 176 wide at zoom 4, so the right-hand part starts at 16 + 704 + 16 = 736.
  const int right = left + 176 * 4 + kGap;
  const std::vector<Panel> panels = {
      {layout(2000), 4, left, top},
      {layout(2002), 4, right, top},
      {layout(2003), 2, right, top + 96 * 4 + kGap + kTitleHeight},
      {layout(2004), 2, right + 176 * 2 + kGap, top + 96 * 4 + kGap + kTitleHeight},
      {layout(2001), 2, right, top + 96 * 4 + 180 * 2 + 2 * (kGap + kTitleHeight)},
      {layout(2006), 2, right + 100 * 2 + kGap, top + 96 * 4 + 180 * 2 + 2 * (kGap + kTitleHeight)},
  };
  // Comes to 736 + 704 + 32 = 1472 wide and 34 + 1120 + 16 = 1170 high; a panel moved or enlarged
  // past that is cut off by Put without a message.
  PixelStore sheet(right + 2 * 176 * 2 + 2 * kGap, top + 280 * 4 + kGap);
  sheet.fill(kBackground);
  plat::Font* titleFont = plat::CreateFont({u"Tahoma", 15, 700, false});
  plat::Font* labelFont = plat::CreateFont({u"Tahoma", 13, 400, false});
  if (!titleFont || !labelFont) {
    std::fprintf(stderr, "kltool art: the label font does not open\n");
    plat::DeleteFont(titleFont);
    plat::DeleteFont(labelFont);
    return 1;
  }
  int status = 0;
  for (const Panel& p : panels) {
    PixelStore image(1, 1), mask(1, 1);
    // A null layout means the id is not in artgen::kPlanes; it is tested first because LoadPlane
    // dereferences it, and it is reported as plane 0.
    if (!p.layout || !LoadPlane(*p.layout, &image, &mask)) {
      std::fprintf(stderr, "kltool art: plane %u is missing or not the size of its layout\n",
                   p.layout ? p.layout->id : 0u);
      status = 1;
      continue;
    }
    DrawPanel(sheet, p, image, p.layout->maskId ? &mask : nullptr, titleFont, labelFont);
  }
  plat::DeleteFont(titleFont);
  plat::DeleteFont(labelFont);
  if (!plat::WritePng(sheet, args[0].c_str())) {
    std::fprintf(stderr, "kltool art: cannot write %s\n", args[0].c_str());
    return 1;
  }
  // Is 1 when a plane was skipped, even though the PNG has been written.
  return status;
}

}  // namespace

KLTOOL_COMMAND("art", "art OUT.png                   contact sheet of every plane with its regions", Run);
