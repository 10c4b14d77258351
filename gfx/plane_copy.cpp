// Copying rectangles of planes into the drawing plane: the clip and the (masked) copy.
#include <cstring>

#include "gfx/planes.h"

namespace {

// A store fit for direct access to the whole plane.
plat::PixelStore* Direct(plat::PixelStore* store, const KLPlane* plane) {
  // Pitch and rowWords both count 16-bit units. The copies below draw nothing when an image fails
  // this test, but a mask that fails it counts as no mask, and the copy is then opaque.
  if (!store || store->pitch() < plane->rowWords || store->height() < plane->height) return nullptr;
  return store;
}

}  // namespace

int KLClipCopy(const KLPlane* source, const KLPlane* destination, int16_t* srcX, int16_t* srcY, int16_t* destX,
               int16_t* destY, int16_t* width, int16_t* height) {
  // The clipping is done in int, so that sums such as dx + w cannot wrap as they could in 16 bits.
  int sx = *srcX, sy = *srcY, dx = *destX, dy = *destY, w = *width, h = *height;
  const int dw = destination->width, dh = destination->height;
  const int swid = source->width, sh = source->height;
  // A rectangle that ends exactly at the left or top edge passes this test and comes out with a
  // width or height of 0, so a nonzero result alone does not promise pixels to copy.
  if (dx + w < 0 || dy + h < 0 || dx >= dw || dy >= dh) return 0;
  if (sx + w < 0 || sy + h < 0) return 0;
  if (sx >= swid) return 0;
  if (sy >= sh) return 0;
  bool cut = false;
  if (dx < 0) {
    // Both origins move together, so that the remaining pixels keep their places: dx = -10, sx =
    // 0, w = 50 becomes dx = 0, sx = 10, w = 40.
    sx -= dx;
    w += dx;
    dx = 0;
    cut = true;
  }
  // An edge reached exactly counts as a cut as well.
  if (dx + w >= dw) {
    w = dw - dx;
    cut = true;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
    cut = true;
  }
  if (dy + h >= dh) {
    h = dh - dy;
    cut = true;
  }
  if (sx < 0) {
    // This cut may follow the destination cuts safely in terms of range: dx grows by what w loses,
    // so the right end dx + w stays where it was. With sx = -4, dx = 6, w = 20 the copy becomes sx
    // = 0, dx = 10, w = 16.
    dx -= sx;
    w += sx;
    sx = 0;
    cut = true;
  }
  if (sx + w >= swid) {
    w = swid - sx;
    cut = true;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
    cut = true;
  }
  if (sy + h >= sh) {
    h = sh - sy;
    cut = true;
  }
  *srcX = static_cast<int16_t>(sx);
  *srcY = static_cast<int16_t>(sy);
  *destX = static_cast<int16_t>(dx);
  *destY = static_cast<int16_t>(dy);
  *width = static_cast<int16_t>(w);
  *height = static_cast<int16_t>(h);
  // A whole plane copied onto one of equal size gives 1, not 2, because it reaches the edges. The
  // copies in this file test for 0 alone.
  return cut ? 1 : 2;
}

KLStatus KLSpriteDraw(KLPlane* plane, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                      int16_t height) {
  // The callers that look a plane up by id pass the null of an unused or unknown id straight on
  // and rely on this answer.
  if (!plane) return kKLNoSuchPlane;
  KLPlane* target = KLGetDrawingPlane();
  if (!target) return kKLOk;
  if (KLClipCopy(plane, target, &srcX, &srcY, &destX, &destY, &width, &height) == 0) return kKLOk;
  // A source that starts beyond the destination's edge can leave nothing to copy.
  if (width <= 0 || height <= 0) return kKLOk;
  plat::PixelStore* source = Direct(plane->image, plane);
  plat::PixelStore* dest = Direct(target->image, target);
  if (!source || !dest) return kKLOk;
  plat::PixelStore* mask = Direct(plane->mask, plane);
  const size_t rowBytes = static_cast<size_t>(width) * 2;
  // Copying within one store: walk the rows away from the overlap.
  const bool upward = source == dest && destY > srcY;
  for (int i = 0; i < height; ++i) {
    const int r = upward ? height - 1 - i : i;
    const uint16_t* s = source->row(srcY + r) + srcX;
    uint16_t* d = dest->row(destY + r) + destX;
    if (!mask) {
      // memmove rather than memcpy, since a sideways copy within one store can overlap in the row
      // itself.
      std::memmove(d, s, rowBytes);
      continue;
    }
    const uint16_t* m = mask->row(srcY + r) + srcX;
    // Works bit by bit: a mask word of 0 takes the source pixel and 0xFFFF keeps the destination
    // pixel.
    for (int c = 0; c < width; ++c) d[c] = static_cast<uint16_t>((s[c] & ~m[c]) | (d[c] & m[c]));
  }
  return kKLOk;
}

KLStatus KLDrawPlaneRect(uint16_t id, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                         int16_t height) {
  return KLSpriteDraw(KLGetPlane(id, false), srcX, srcY, destX, destY, width, height);
}

KLStatus KLDrawPlaneRect(uint16_t id, const KLRect& source, int16_t destX, int16_t destY) {
  return KLSpriteDraw(KLGetPlane(id, false), source.x, source.y, destX, destY, source.w, source.h);
}

KLStatus KLDrawPlane(uint16_t id) {
  KLPlane* plane = KLGetPlane(id, false);
  // Checked here and not left to KLSpriteDraw, because the plane's own size is read for the
  // arguments.
  if (!plane) return kKLNoSuchPlane;
  return KLSpriteDraw(plane, 0, 0, 0, 0, plane->width, plane->height);
}

KLStatus KLDrawPlaneRects(std::span<const KLPlaneRectEntry> entries) {
  KLPlane* plane = nullptr;
  // Needed because 0 is a valid id (slot 0): comparing with lastId alone would skip the lookup for
  // a list that starts with it.
  bool first = true;
  uint16_t lastId = 0;
  for (const KLPlaneRectEntry& e : entries) {
    // The plane is looked up again only when the id changes.
    if (first || e.planeId != lastId) {
      plane = KLGetPlane(e.planeId, false);
      lastId = e.planeId;
      first = false;
    }
    const KLStatus status = KLSpriteDraw(plane, e.srcX, e.srcY, e.destX, e.destY, e.width, e.height);
    // The list ends at the first failure; entries before it stay drawn.
    if (status < 0) return status;
  }
  return kKLOk;
}

KLStatus KLSpriteDrawTranslated(KLPlane* plane, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                                int16_t height, const uint8_t table[256]) {
  if (!plane) return kKLNoSuchPlane;
  KLPlane* target = KLGetDrawingPlane();
  if (!target || !table) return kKLOk;
  if (KLClipCopy(plane, target, &srcX, &srcY, &destX, &destY, &width, &height) == 0) return kKLOk;
  if (width <= 0 || height <= 0) return kKLOk;
  plat::PixelStore* source = Direct(plane->image, plane);
  plat::PixelStore* dest = Direct(target->image, target);
  // The rectangle is in bytes: it must lie inside both stores' rows.
  if (!source || !dest || srcX + width > source->pitch() * 2 || destX + width > dest->pitch() * 2) return kKLOk;
  plat::PixelStore* mask = Direct(plane->mask, plane);
  for (int r = 0; r < height; ++r) {
    // At this depth x counts bytes, two to a store word, so the row pointer is converted before
    // srcX is added.
    const auto* s = reinterpret_cast<const uint8_t*>(source->row(srcY + r)) + srcX;
    auto* d = reinterpret_cast<uint8_t*>(dest->row(destY + r)) + destX;
    const uint8_t* m = mask ? reinterpret_cast<const uint8_t*>(mask->row(srcY + r)) + srcX : nullptr;
    for (int c = 0; c < width; ++c) {
      // Nonzero means opaque here, the reverse of KLSpriteDraw's masks; without a mask the whole
      // rectangle is translated.
      if (!m || m[c]) d[c] = table[s[c]];
    }
  }
  return kKLOk;
}

KLStatus KLSpriteDrawOffset(KLPlane* plane, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                            int16_t height, int red, int green, int blue) {
  if (!plane) return kKLNoSuchPlane;
  KLPlane* target = KLGetDrawingPlane();
  if (!target) return kKLOk;
  if (KLClipCopy(plane, target, &srcX, &srcY, &destX, &destY, &width, &height) == 0) return kKLOk;
  if (width <= 0 || height <= 0) return kKLOk;
  plat::PixelStore* source = Direct(plane->image, plane);
  plat::PixelStore* dest = Direct(target->image, target);
  if (!source || !dest) return kKLOk;
  plat::PixelStore* mask = Direct(plane->mask, plane);
  // Each channel is held to 8 bits before packing: a red of 31 widens to 248, and an offset of 20
  // would make it 268.
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  for (int r = 0; r < height; ++r) {
    const uint16_t* s = source->row(srcY + r) + srcX;
    uint16_t* d = dest->row(destY + r) + destX;
    const uint16_t* m = mask ? mask->row(srcY + r) + srcX : nullptr;
    for (int c = 0; c < width; ++c) {
      if (m && !m[c]) continue;
      const int p = s[c];
      // Widening by a shift leaves the low bits 0, so red and blue move in steps of 8 and green in
      // steps of 4.
      const int r8 = clamp(((p >> 11) << 3) + red);
      const int g8 = clamp((((p >> 5) & 63) << 2) + green);
      const int b8 = clamp(((p & 31) << 3) + blue);
      d[c] = plat::Rgb565(r8, g8, b8);
    }
  }
  return kKLOk;
}
