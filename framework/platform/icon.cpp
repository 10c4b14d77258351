// Icons of dialogs from their ICON resource (the image the window icon comes from), drawn scaled.
#include "framework/platform/icon.h"

#include "framework/platform/icon_image.h"
#include "framework/platform/plat_resources.h"

namespace plat::detail {

std::optional<Icon> LoadIcon(uint16_t id) {
  const std::optional<RgbaImage> image = DecodeIcon(FindResource("ICON", id));
  if (!image) return std::nullopt;
  Icon icon;
  icon.width = image->width;
  icon.height = image->height;
  for (size_t i = 0; i + 3 < image->pixels.size(); i += 4) {
    const uint8_t* p = &image->pixels[i];
    icon.pixels.push_back(Rgb565(p[0], p[1], p[2]));
    icon.opaque.push_back(p[3] >= 128);  // the dialog draws whole pixels: half-covered ones count
  }
  return icon;
}

// Scales by nearest pixel: a 32-wide icon drawn 16 wide takes column 10 for col 5. Parts outside
// the store are skipped without shifting the rest, and transparent pixels leave the store as it
// was. A width or height of zero or less draws nothing, since the loops end before the divisions.
void DrawIcon(PixelStore& store, const Icon& icon, int x, int y, int width, int height) {
  for (int row = 0; row < height; ++row) {
    const int ty = y + row;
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
