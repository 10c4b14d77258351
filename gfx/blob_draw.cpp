// Drawing blobs: clipping, the run-list renderer with its straight-copy path, and blending.
#include <algorithm>

#include "gfx/blobs.h"
#include "gfx/pixels.h"

namespace {

// Draws blobs into the image of the current drawing plane. The draw calls look up a blob, cut its
// source rectangle by the global clip mode unless the no-clip flag is set, then bound it by the
// plane with KeepInside before Render writes pixels. Clipping shifts the source rectangle and the
// destination corner together, so the two have to be handed on as a pair. KLRenderBlob takes a
// record directly and skips the global clip mode, which is kept in gKLBlobs and holds until it is
// changed.
struct Target {
  plat::PixelStore* image;
  plat::PixelStore* mask;  // set to opaque under every pixel a masked blob writes
};

// Clips the blob rectangle (drawn at x, y) to the edges; 0 nothing visible, 1 cut, 2 not cut.
int ClipToEdges(int left, int top, int right, int bottom, KLRect* source, int16_t* x, int16_t* y) {
  int sx = source->x, sy = source->y, w = source->w, h = source->h, px = *x, py = *y;
  // The left and top tests let through a rectangle that only touches the edge: x -10 with width 10
  // against left 0 gives width 0 and result 1, and Render then draws nothing.
  if (!(px + w >= left && py + h >= top && px < right && py < bottom)) return 0;
  bool cut = false;
  if (px < left) {
    const int d = left - px;
    sx += d;
    w -= d;
    px = left;
    cut = true;
  }
  // Works on the position and width left by the left-hand cut, so both sides can be cut in one
  // call: x -20 and width 150 between 0 and 100 give source x 20 and width 130, then width 100.
  if (px + w > right) {
    w = right - px;
    cut = true;
  }
  if (py < top) {
    const int d = top - py;
    sy += d;
    h -= d;
    py = top;
    cut = true;
  }
  if (py + h > bottom) {
    h = bottom - py;
    cut = true;
  }
  *source = {static_cast<int16_t>(sx), static_cast<int16_t>(sy), static_cast<int16_t>(w), static_cast<int16_t>(h)};
  *x = static_cast<int16_t>(px);
  *y = static_cast<int16_t>(py);
  return cut ? 1 : 2;
}

// Whatever the clip mode and flags say, no pixel is written outside the drawing plane.
bool KeepInside(const KLPlane* plane, KLRect* source, int16_t* x, int16_t* y) {
  if (*x >= 0 && *y >= 0 && *x + source->w <= plane->width && *y + source->h <= plane->height) return true;
  return ClipToEdges(0, 0, plane->width, plane->height, source, x, y) != 0;
}

// The image has to cover the plane, because all later bounds are taken from the plane's size and
// not from the store's. A null plane fails too.
bool Direct(const KLPlane* plane) {
  return plane && plane->image && plane->image->pitch() >= plane->rowWords && plane->image->height() >= plane->height;
}

// Expects a rectangle already bounded to the plane, since no destination index is checked here.
void Render(const KLBlob* blob, int x, int y, int sx, int sy, int w, int h, uint16_t flags, int alpha,
            const Target& target) {
  const bool additive = (flags & kKLBlobAdditive) != 0;
  // Clipping can leave an empty rectangle, which ends here. Alpha 0 ends the call too, except for
  // additive blobs.
  if (w <= 0 || h <= 0 || (alpha <= 0 && !additive)) return;
  const bool mirrorH = (flags & kKLBlobMirrorHorizontal) != 0;
  const bool mirrorV = (flags & kKLBlobMirrorVertical) != 0;
  const bool plain = alpha >= 256 && !additive;
  // A blob without runs leaves the plane's mask as it is.
  plat::PixelStore* mask = blob->runs ? target.mask : nullptr;
  // Mirroring flips within the rectangle being drawn: with y 10, sy 2 and h 4, source row 2 goes
  // to row 13 and source row 5 to row 10.
  auto destRow = [&](int r) { return mirrorV ? y + (h - 1 - (r - sy)) : y + (r - sy); };
  auto destCol = [&](int c) { return mirrorH ? x + (w - 1 - (c - sx)) : x + (c - sx); };
  auto put = [&](uint16_t* d, uint16_t pixel) { *d = plain ? pixel : KLBlendPixel565(*d, pixel, alpha, additive); };

  if (!blob->runs) {
    for (int r = sy; r < sy + h; ++r) {
      // Without runs every pixel is stored, so rows are a full blob width apart, however narrow
      // the clipped part is.
      const uint16_t* src = blob->pixels + static_cast<size_t>(r) * blob->width;
      uint16_t* d = target.image->row(destRow(r));
      for (int c = sx; c < sx + w; ++c) put(d + destCol(c), src[c]);
    }
    return;
  }

  const uint8_t* runs = blob->runs;
  const uint16_t* pixels = blob->pixels;
  const int width = blob->width;
  size_t at = 0;
  int opaque = 0;  // the first run of a blob is transparent; the kind runs on across rows

  // Only a whole, unblended blob qualifies, as this path neither clips nor blends. A vertical
  // mirror is allowed because destRow picks the row; a horizontal one would need each run
  // reversed.
  if (sx == 0 && sy == 0 && w == width && h == blob->height && plain && !mirrorH) {
    // Straight copy: opaque runs are copied, transparent ones skipped in the destination.
    for (int r = 0; r < h; ++r) {
      const int row = destRow(r);
      uint16_t* d = target.image->row(row) + x;
      uint16_t* m = mask ? mask->row(row) + x : nullptr;
      for (int sum = 0; sum < width;) {
        const int length = runs[at++];
        if (opaque) {
          for (int i = 0; i < length; ++i) d[sum + i] = pixels[i];
          // In a mask 0 stands for opaque, which is how EncodeRuns reads it back.
          if (m) std::fill_n(m + sum, length, uint16_t{0});
          pixels += length;
        }
        sum += length;
        opaque ^= 1;
      }
    }
    return;
  }

  // Rows above the rectangle are walked through so that the pixel pointer stays in step.
  for (int r = 0; r < sy + h; ++r) {
    const bool visible = r >= sy;
    uint16_t* d = visible ? target.image->row(destRow(r)) : nullptr;
    uint16_t* m = visible && mask ? mask->row(destRow(r)) : nullptr;
    for (int sum = 0; sum < width;) {
      const int length = runs[at++];
      if (opaque) {
        if (visible) {
          // The part of the run inside the rectangle: a run of 10 from column 5 with sx 8 and w 4
          // gives columns 8 to 11, read from pixels 3 to 6 of the run. Without overlap c0 is not
          // below c1 and nothing is drawn.
          const int c0 = std::max(sum, sx);
          const int c1 = std::min(sum + length, sx + w);
          for (int c = c0; c < c1; ++c) {
            const int dc = destCol(c);
            put(d + dc, pixels[c - sum]);
            if (m) m[dc] = 0;
          }
        }
        // The whole run is stepped over even where it was clipped or hidden, or later runs would
        // take the wrong pixels.
        pixels += length;
      }
      sum += length;
      opaque ^= 1;
    }
  }
}

}  // namespace

// Results are those of ClipToEdges. With clipping off the arguments stay unchanged and the blob
// counts as not cut.
int KLClipBlob(const KLPlane* plane, KLRect* source, int16_t* x, int16_t* y) {
  switch (gKLBlobs.clipMode) {
    case kKLClipNone: return 2;
    case kKLClipRectangle: {
      const KLRect& c = gKLBlobs.clipRect;
      return ClipToEdges(c.x, c.y, c.x + c.w, c.y + c.h, source, x, y);
    }
    default: return ClipToEdges(0, 0, plane->width, plane->height, source, x, y);
  }
}

void KLClipBlobsToRectangle(int16_t x, int16_t y, int16_t width, int16_t height) {
  gKLBlobs.clipMode = kKLClipRectangle;
  gKLBlobs.clipRect = {x, y, width, height};
}

void KLClipBlobsToRectangle(const KLRect& rect) { KLClipBlobsToRectangle(rect.x, rect.y, rect.w, rect.h); }

void KLClipBlobsToPlane() { gKLBlobs.clipMode = kKLClipPlane; }

void KLUnclipBlobs() { gKLBlobs.clipMode = kKLClipNone; }

// The clip rectangle is in blob coordinates and has to lie within the blob, because KeepInside
// compares it with the plane only. Null draws the whole blob.
void KLRenderBlob(const KLBlob* blob, int16_t x, int16_t y, const KLRect* clip, uint16_t flags, int alpha) {
  KLPlane* plane = KLGetDrawingPlane();
  if (!blob || !blob->inUse || !Direct(plane)) return;
  KLRect source = clip ? *clip : KLRect{0, 0, blob->width, blob->height};
  if (!KeepInside(plane, &source, &x, &y)) return;
  Render(blob, x, y, source.x, source.y, source.w, source.h, flags, alpha, {plane->image, plane->mask});
}

KLStatus KLDrawBlob(uint16_t id, int16_t x, int16_t y, uint16_t flags, int alpha) {
  if (gKLGraphics.depth != 16) return kKLWrongDepth;
  const uint16_t index = id & kKLBlobIndexMask;
  if (!gKLBlobs.map || index >= gKLBlobs.mapLength) return kKLFailed;
  const KLBlob* blob = gKLBlobs.map[index];
  KLPlane* plane = KLGetDrawingPlane();
  if (!blob || !blob->inUse || !Direct(plane)) return kKLFailed;
  KLRect source = {0, 0, blob->width, blob->height};
  if (!(flags & kKLBlobNoClip) && gKLBlobs.clipMode != kKLClipNone) {
    KLRect clipped = source;
    // A blob clipped away completely is a success, not an error.
    const int result = KLClipBlob(plane, &clipped, &x, &y);
    if (result == 0) return kKLOk;
    if (result == 1) source = clipped;
  }
  // Still needed after clipping, as the clip rectangle may reach beyond the plane.
  if (!KeepInside(plane, &source, &x, &y)) return kKLOk;
  Render(blob, x, y, source.x, source.y, source.w, source.h, flags, alpha, {plane->image, plane->mask});
  return kKLOk;
}

// Draws in list order at alpha 256, so later entries cover earlier ones. An empty or null list, or
// no map, returns kKLOk, but only after the depth and the plane have passed.
KLStatus KLDrawBlobs(int count, const int16_t* list) {
  if (gKLGraphics.depth != 16) return kKLWrongDepth;
  KLPlane* plane = KLGetDrawingPlane();
  if (!Direct(plane)) return kKLFailed;
  if (count < 1 || !list || !gKLBlobs.map) return kKLOk;
  const Target target = {plane->image, plane->mask};
  for (int i = 0; i < count; ++i) {
    const auto id = static_cast<uint16_t>(list[3 * i]);
    int16_t x = list[3 * i + 1];
    int16_t y = list[3 * i + 2];
    const uint16_t index = id & kKLBlobIndexMask;
    // An index outside the map ends the whole list, with earlier entries already drawn; an unused
    // blob is merely skipped.
    if (index >= gKLBlobs.mapLength) return kKLFailed;
    const KLBlob* blob = gKLBlobs.map[index];
    if (!blob || !blob->inUse) continue;
    // The id carries its flags here: 0x1005 is map index 5 drawn with the horizontal mirror.
    const uint16_t flags = id & kKLBlobFlagMask;
    KLRect source = {0, 0, blob->width, blob->height};
    if (!(flags & kKLBlobNoClip) && gKLBlobs.clipMode != kKLClipNone) {
      KLRect clipped = source;
      const int result = KLClipBlob(plane, &clipped, &x, &y);
      if (result == 0) continue;
      if (result == 1 || (flags & kKLBlobAdditive)) source = clipped;
    }
    if (!KeepInside(plane, &source, &x, &y)) continue;
    Render(blob, x, y, source.x, source.y, source.w, source.h, flags, 256, target);
  }
  return kKLOk;
}
