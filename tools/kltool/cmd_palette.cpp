// kltool palette: the fixed 256-colour palette as a PNG sheet of 16 x 16 swatches.
#include <cstdio>

#include "gfx/palette.h"
#include "platform/plat_screen.h"
#include "tools/kltool/command.h"

namespace {

constexpr int kSwatch = 12;  // pixels a side
constexpr int kGap = 2;
constexpr int kStep = kSwatch + kGap;

int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("palette", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: kltool palette OUT.png\n");
    return 2;
  }
  // Index i sits in row i / 16, column i % 16, on a mid-grey ground.
  plat::PixelStore sheet(16 * kStep + kGap, 16 * kStep + kGap);
  sheet.fill(plat::Rgb565(128, 128, 128));
  for (int i = 0; i < 256; ++i) {
    const uint16_t colour = KLPaletteColour565(static_cast<uint8_t>(i));
    const int left = kGap + (i % 16) * kStep, top = kGap + (i / 16) * kStep;
    for (int y = top; y < top + kSwatch; ++y)
      for (int x = left; x < left + kSwatch; ++x) sheet.row(y)[x] = colour;
  }
  if (!plat::WritePng(sheet, args[0].c_str())) {
    std::fprintf(stderr, "kltool palette: cannot write %s\n", args[0].c_str());
    return 1;
  }
  std::printf("256 colours, index = row x 16 + column\n");
  return 0;
}

}  // namespace

KLTOOL_COMMAND("palette", "palette OUT.png               the colour palette as a swatch sheet", Run);
