// kltool text: a string drawn in one of the font slots, as a PNG.
#include <cstdio>
#include <cstdlib>

#include "gfx/fills.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "platform/plat_screen.h"
#include "platform/utf.h"
#include "tools/kltool/command.h"

namespace {

// Draws one string with the engine's own text routines and saves the resulting pixels. Run parses
// the options first, since the headless platform starts from them, then brings up the platform,
// graphics and fonts in that order. The measured text decides the size of the back buffer, the
// string is drawn there, and the buffer is copied into an enlarged store that becomes the PNG. Bad
// arguments end with status 2, later failures with 1.
constexpr int kMargin = 4;

int Run(const std::vector<std::string>& arguments) {
  // "--zoom N" enlarges every pixel to N x N, for looking at glyph shapes.
  long zoom = 1;
  plat::Options options;
  // The options hold pointers to options and zoom, so both locals must outlive the ParseArguments
  // call that fills them.
  std::vector<kltool::Option> known = kltool::PlatformOptions(&options);
  known.push_back({"zoom", true, [&zoom](const std::string& v) -> std::string {
                     return kltool::ParseWhole(v, 1, 16, &zoom) ? ""
                                                                : "takes a whole number from 1 to 16, not '" + v + "'";
                   }});
  const kltool::Arguments parsed = kltool::ParseArguments("text", arguments, known);
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: kltool text [--zoom N] STRING SLOT OUT.png\n");
    return 2;
  }
  char* end = nullptr;
  const long slot = std::strtol(args[1].c_str(), &end, 10);
  // A leftover character at end rejects input such as "3x", which strtol alone would read as 3.
  if (!end || *end || slot < 0 || slot >= kKLFontSlots) {
    std::fprintf(stderr, "kltool text: SLOT must be 0 to %d\n", kKLFontSlots - 1);
    return 2;
  }
  if (!kltool::StartHeadlessPlatform(options) || KLStartGraphics() < 0 || KLStartFonts() < 0) {
    std::fprintf(stderr, "kltool text: the graphics engine does not start\n");
    return 1;
  }
  const plat::Font* font = KLGetFont(static_cast<int>(slot));
  if (!font) {
    std::fprintf(stderr, "kltool text: font slot %ld is empty\n", slot);
    return 1;
  }
  const std::u16string text = plat::ToUtf16(args[0]);
  // The margin is added on both sides and before zooming: a 50 x 12 text needs a 58 x 20 buffer,
  // and --zoom 2 turns that into 116 x 40.
  const plat::TextExtent extent = plat::MeasureText(font, text);
  // The string in white on black, its cell framed by a margin.
  KLStatus status = KLCreateBackBuffer(static_cast<uint16_t>(extent.width + 2 * kMargin),
                                       static_cast<uint16_t>(extent.height + 2 * kMargin));
  if (status >= 0) {
    KLFillPlane(kKLColourBlack);
    KLSwitchFont(static_cast<int>(slot));
    status = KLDrawText(text, kMargin, kMargin, kKLAlignLeft, kKLColourWhite);
  }
  const plat::PixelStore* drawn = KLGetBackBuffer()->image;
  // Without an image the store is 0 x 0, so the copy loops never touch the null pointer and the
  // check after them reports the failure.
  plat::PixelStore zoomed(drawn ? drawn->width() * zoom : 0, drawn ? drawn->height() * zoom : 0);
  // Integer division repeats source pixels: at zoom 4, columns 0 to 3 all read source column 0 and
  // columns 4 to 7 read column 1.
  for (int y = 0; y < zoomed.height(); ++y)
    for (int x = 0; x < zoomed.width(); ++x) zoomed.row(y)[x] = drawn->row(y / zoom)[x / zoom];
  if (status < 0 || !drawn || !plat::WritePng(zoomed, args[2].c_str())) {
    std::fprintf(stderr, "kltool text: cannot write %s\n", args[2].c_str());
    KLStopFonts();
    KLStopGraphics();
    return 1;
  }
  std::printf("%d x %d pixels in slot %ld (cell height %d)\n", extent.width, extent.height, slot,
              plat::FontCellHeight(font));
  KLStopFonts();
  KLStopGraphics();
  return 0;
}

}  // namespace

KLTOOL_COMMAND("text", "text [--zoom N] STRING SLOT OUT.png  a string drawn in a font slot", Run);
