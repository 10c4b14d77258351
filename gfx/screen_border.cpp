// Painting the margins around the presented image in the border colour, with border planes.
#include <algorithm>

#include "gfx/palette.h"
#include "gfx/screen.h"

namespace {

void Fill(plat::DrawContext* dc, const KLRect& r, uint16_t colour) {
  // A context with a window is filled through the platform; one with only a pixel store is filled
  // directly, clipped to the store.
  if (dc->window) {
    plat::FillWindowRect(dc->window, r.x, r.y, r.w, r.h, colour);
    return;
  }
  if (!dc->store) return;
  plat::PixelStore& store = *dc->store;
  for (int y = std::max<int>(0, r.y); y < std::min(store.height(), r.y + r.h); ++y)
    for (int x = std::max<int>(0, r.x); x < std::min(store.width(), r.x + r.w); ++x) store.row(y)[x] = colour;
}

}  // namespace

void KLDrawScreenBorder() {
  plat::DrawContext* dc = KLGetWindowDC();
  if (!dc) return;
  const uint16_t colour = KLPaletteColour565(static_cast<uint8_t>(gKLScreen.borderColourIndex));
  // The "none" value is no plane id and must be tested before the lookup. Planes are looked up on
  // each drawing, and one without an image leaves the plain colour.
  const KLPlane* left = gKLScreen.borderPlanes[0] != kKLNoBorderPlane ? KLGetPlane(gKLScreen.borderPlanes[0]) : nullptr;
  const KLPlane* right =
      gKLScreen.borderPlanes[1] != kKLNoBorderPlane ? KLGetPlane(gKLScreen.borderPlanes[1]) : nullptr;
  for (const KLRect& r : gKLScreen.borders) {
    if (r.w == 0 || r.h == 0) continue;
    Fill(dc, r, colour);
    // Margins are told apart by position, not by index: one starting at (0, 0) takes the left
    // plane, one further along the top edge the right plane, and the rest stay filled.
    if (r.x == 0 && r.y == 0 && left && left->image) {
      plat::CopyToContext(dc, 0, 0, *left->image, 0, 0, left->width, left->height);
    } else if (r.y == 0 && r.x != 0 && right && right->image) {
      plat::CopyToContext(dc, r.x, r.y, *right->image, 0, 0, right->width, right->height);
    }
  }
}

void KLSetBorderPlanes(uint16_t leftPlaneId, uint16_t rightPlaneId) {
  gKLScreen.borderPlanes[0] = leftPlaneId;
  gKLScreen.borderPlanes[1] = rightPlaneId;
  KLDrawScreenBorder();
}
