// The plane table, plane ids, loading and creating planes, the back buffer and the drawing plane.
#include "gfx/planes.h"

#include <new>

#include "core/kl_records.h"
#include "gfx/bitmap.h"
#include "gfx/blobs.h"
#include "gfx/pln.h"
#include "gfx/screen.h"
#include "platform/plat_resources.h"

// Keeps the table of drawing surfaces and the back buffer, and tracks which of them is drawn to.
// Start-up allocates the table; planes are then filled from bitmap or image resources or made
// blank, looked up by id, and released singly or at shutdown. Each plane owns its image and mask,
// while the drawing context only borrows the image of the drawing plane. Code that replaces or
// deletes an image must therefore update the context too, as the release, create and load
// functions here do.
KLGraphics gKLGraphics = {nullptr, 0, 16, 0, {}, {}, 0, nullptr, {}, {}, 0};

namespace {

// A new store, or none when it cannot be made; a store always has at least one pixel.
plat::PixelStore* NewStore(int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  try {
    return new plat::PixelStore(width, height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Accepts null, which leaves the context without a store. The plane keeps ownership of the image.
void SelectDrawingPlane(KLPlane* plane) {
  gKLGraphics.drawingPlane = plane;
  gKLGraphics.drawingContext.window = 0;
  gKLGraphics.drawingContext.store = plane ? plane->image : nullptr;
}

}  // namespace

// Rounds up to whole 16-bit units: 10 pixels at depth 2 are 20 bits, so (20 + 15) / 16 gives 2. At
// depth 16 the result is the width itself.
uint16_t KLRowWords(int width) { return static_cast<uint16_t>((width * gKLGraphics.depth + 15) / 16); }

KLStatus KLStartGraphics() {
  if (gKLGraphics.started) return kKLOk;
  const uint16_t slots = gKLApp.planeSlots ? gKLApp.planeSlots : kKLDefaultPlaneSlots;
  // The parentheses zero every record, so each slot starts unused with null stores, which lookup
  // and release rely on.
  KLPlane* table = new (std::nothrow) KLPlane[slots]();
  if (!table) return kKLOutOfMemory;
  gKLGraphics.planes = table;
  gKLGraphics.planeSlots = slots;
  // The window's first size may have made a scale buffer already; it is released, not lost.
  KLReleasePlane(&gKLGraphics.backBuffer);
  gKLGraphics.windowPlane = {};
  KLDeleteScaleBuffer();
  gKLGraphics.window = gKLContext.mainWindow;
  gKLGraphics.windowPlane.isWindow = 1;
  // The memory contexts start with no store selected; the back buffer is selected once made.
  gKLGraphics.drawingContext = {0, nullptr, nullptr, 0};
  gKLGraphics.blitContext = {0, nullptr, nullptr, 0};
  gKLGraphics.drawingPlane = nullptr;
  const KLStatus status = KLStartGraphicsBlob();
  // The table is undone here and started stays 0, so a later call can try again from the
  // beginning.
  if (status < 0) {
    delete[] table;
    gKLGraphics.planes = nullptr;
    gKLGraphics.planeSlots = 0;
    return status;
  }
  gKLGraphics.started = 1;
  gKLScreen.borderColourIndex = gKLApp.frameColourIndex;
  KLCalculateScreenGeometry(0);
  return kKLOk;
}

void KLStopGraphics() {
  if (!gKLGraphics.started) return;
  KLStopGraphicsBlob();
  // The game deletes its planes first; any it left would be lost with the table.
  for (uint16_t slot = 0; slot < gKLGraphics.planeSlots; ++slot) KLReleasePlane(&gKLGraphics.planes[slot]);
  delete[] gKLGraphics.planes;
  gKLGraphics.planes = nullptr;
  gKLGraphics.planeSlots = 0;
  KLDeleteBackBuffer();
  KLDeleteScaleBuffer();
  gKLGraphics.drawingContext = {0, nullptr, nullptr, 0};
  gKLGraphics.blitContext = {0, nullptr, nullptr, 0};
  gKLGraphics.drawingPlane = nullptr;
  gKLGraphics.started = 0;
}

void KLResetGraphics() {
  KLStopGraphics();
  // Stopping returns early when graphics never started, yet a back buffer can be created without
  // that. It is released here because the assignment below would overwrite its pointers.
  KLDeleteBackBuffer();
  KLResetBlobs();
  KLResetScreen();
  gKLGraphics = {nullptr, 0, 16, 0, {}, {}, 0, nullptr, {}, {}, 0};
}

// Several ids name one slot: 5, 2005 and 18389 (2005 with the load flag) all give 5. The result
// can exceed the table, so callers that index with it go through KLGetPlane, which checks the
// range.
int KLPlaneSlot(uint16_t id) {
  const int plain = id & ~kKLPlaneLoadFlag;
  return plain >= kKLPlaneIdBase ? plain - kKLPlaneIdBase : plain;
}

// Loading and creating pass includeUnused to reach an empty slot; other callers get null for one.
// The pointer is good only until the table is deleted at shutdown.
KLPlane* KLGetPlane(uint16_t id, bool includeUnused) {
  const int slot = KLPlaneSlot(id);
  if (!gKLGraphics.planes || slot < 0 || slot >= gKLGraphics.planeSlots) return nullptr;
  KLPlane* plane = &gKLGraphics.planes[slot];
  return (plane->inUse || includeUnused) ? plane : nullptr;
}

void KLReleasePlane(KLPlane* plane) {
  if (!plane) return;
  // The context would otherwise keep a pointer to a deleted image. The plane stays selected, so
  // filling the same record again puts its new image back into the context.
  if (gKLGraphics.drawingContext.store && gKLGraphics.drawingPlane == plane) gKLGraphics.drawingContext.store = nullptr;
  delete plane->image;
  delete plane->mask;
  // The reset below also nulls both store pointers, which makes a second release harmless.
  const uint8_t isWindow = plane->isWindow;
  *plane = {};
  plane->isWindow = isWindow;
}

KLStatus KLCreatePlaneStores(KLPlane* plane, int16_t width, int16_t height, bool withMask) {
  if (!plane) return kKLNoSuchPlane;
  // Released before the size is checked, so a refused size or a failed allocation leaves the plane
  // empty rather than with its old contents.
  KLReleasePlane(plane);
  if (!KLPlaneSizeAllowed(width, height)) return kKLNoStore;
  const uint16_t rowWords = KLRowWords(width);
  plat::PixelStore* image = NewStore(rowWords, height);
  if (!image) return kKLNoStore;
  plat::PixelStore* mask = nullptr;
  if (withMask) {
    mask = NewStore(rowWords, height);
    if (!mask) {
      // The image is not in the record yet, so nothing else would free it.
      delete image;
      return kKLNoStore;
    }
  }
  plane->image = image;
  plane->mask = mask;
  plane->width = width;
  plane->height = height;
  plane->rowWords = rowWords;
  plane->inUse = 1;
  // The release above took the old image out of the context; a plane that is still selected needs
  // the new one there.
  if (gKLGraphics.drawingPlane == plane) gKLGraphics.drawingContext.store = image;
  return kKLOk;
}

KLStatus KLLoadPlaneFromTbmp(KLPlane* plane, uint16_t bitmapId) {
  if (!plane) return kKLNoSuchPlane;
  const std::span<const uint8_t> bitmap = plat::FindResource("BITMAP", bitmapId);
  if (bitmap.empty()) return kKLNoResource;
  KLBitmapInfo info;
  KLStatus status = KLReadBitmapInfo(bitmap, &info);
  if (status < 0) return status;
  if (!KLPlaneSizeAllowed(info.width, info.height)) return kKLNoStore;
  // Up to here a failure leaves the old plane intact; from here on a failure leaves it empty.
  // Releasing first also means that old and new stores are not held together.
  KLReleasePlane(plane);
  const uint16_t rowWords = KLRowWords(info.width);
  plat::PixelStore* image = NewStore(rowWords, info.height);
  if (!image) return kKLOutOfMemory;
  status = KLConvertBitmap(bitmap, image);
  if (status < 0) {
    delete image;
    return status;
  }
  plat::PixelStore* mask = nullptr;
  // The mask is optional and has the image's id plus 200, so bitmap 2005 looks for mask 2205.
  // Without one the plane is loaded with no mask.
  const std::span<const uint8_t> maskBitmap =
      plat::FindResource("BITMAP", static_cast<uint16_t>(bitmapId + kKLMaskResourceOffset));
  if (!maskBitmap.empty()) {
    // A mask of another size would let a masked copy read outside it.
    KLBitmapInfo maskInfo;
    status = KLReadBitmapInfo(maskBitmap, &maskInfo);
    if (status >= 0 && (maskInfo.width != info.width || maskInfo.height != info.height)) status = kKLBadBitmap;
    if (status < 0) {
      delete image;
      return status;
    }
    mask = NewStore(rowWords, info.height);
    if (!mask) {
      delete image;
      return kKLNoStore;
    }
    KLConvertBitmap(maskBitmap, mask);
  }
  plane->image = image;
  plane->mask = mask;
  plane->inUse = 1;
  plane->width = static_cast<int16_t>(info.width);
  plane->height = static_cast<int16_t>(info.height);
  plane->rowWords = rowWords;
  if (gKLGraphics.drawingPlane == plane) gKLGraphics.drawingContext.store = image;
  return kKLOk;
}

KLStatus KLLoadPlane(uint16_t id) {
  KLPlane* plane = KLGetPlane(id, true);
  if (!plane) return kKLNoSuchPlane;
  // A filled slot is not read again; it has to be released first to be reloaded.
  if (plane->inUse) return kKLOk;
  const int slot = KLPlaneSlot(id);
  const bool loadingFlag = (id & kKLPlaneLoadFlag) != 0;
  // The id is rebuilt from the slot, so 5 and 2005 find the same bitmap. With a resource offset of
  // 100 both read 2105.
  const KLStatus status =
      KLLoadPlaneFromTbmp(plane, static_cast<uint16_t>(kKLPlaneIdBase + slot + gKLGraphics.resourceIdOffset));
  // Only a missing bitmap falls through to the image resource; a damaged one is reported as it is.
  if (status != kKLNoResource) return status;
  // No bitmap: the slot may come from an image resource instead.
  const KLStatus pln = KLLoadPlaneFromResource(plane, static_cast<int16_t>(slot), loadingFlag);
  return pln < 0 ? pln : kKLOk;
}

KLStatus KLLoadAllPlanes() {
  if (!gKLGraphics.planes) return kKLNoSuchPlane;
  // Everything is released first because KLLoadPlane skips slots in use.
  for (uint16_t slot = 0; slot < gKLGraphics.planeSlots; ++slot) KLReleasePlane(&gKLGraphics.planes[slot]);
  for (uint16_t slot = 0; slot < gKLGraphics.planeSlots; ++slot) {
    const KLStatus status = KLLoadPlane(slot);
    // Planes loaded before the failing slot stay loaded.
    if (status < 0 && status != kKLNoResource) return status;
  }
  return kKLOk;
}

KLStatus KLCreatePlane(uint16_t id, int16_t width, int16_t height, bool withMask) {
  KLPlane* plane = KLGetPlane(id, true);
  if (!plane) return kKLNoSuchPlane;
  return KLCreatePlaneStores(plane, width, height, withMask);
}

KLStatus KLDeletePlane(uint16_t id) {
  // An empty slot counts as no such plane, a status that KLDeleteAllPlanes ignores.
  KLPlane* plane = KLGetPlane(id, false);
  if (!plane) return kKLNoSuchPlane;
  KLReleasePlane(plane);
  return kKLOk;
}

void KLDeleteAllPlanes() {
  for (uint16_t slot = 0; slot < gKLGraphics.planeSlots; ++slot) KLDeletePlane(slot);
}

KLStatus KLCreateBackBuffer(uint16_t width, uint16_t height) {
  // Larger values would turn negative in the casts below. This return keeps the old back buffer,
  // whereas a size such as 5000 passes here and is refused only after the old one is released.
  if (width > 32767 || height > 32767) return kKLNoStore;
  const KLStatus status =
      KLCreatePlaneStores(&gKLGraphics.backBuffer, static_cast<int16_t>(width), static_cast<int16_t>(height), false);
  if (status < 0) return status;
  // Creating the back buffer also redirects drawing to it, whichever plane was selected before.
  SelectDrawingPlane(&gKLGraphics.backBuffer);
  return kKLOk;
}

void KLDeleteBackBuffer() { KLReleasePlane(&gKLGraphics.backBuffer); }

KLPlane* KLGetBackBuffer() { return &gKLGraphics.backBuffer; }

KLStatus KLDrawToPlane(uint16_t id) { return KLDrawToPlane(KLGetPlane(id, false)); }

KLStatus KLDrawToPlane(KLPlane* plane) {
  if (!plane) return kKLNoSuchPlane;
  SelectDrawingPlane(plane);
  return kKLOk;
}

// May be called before the back buffer exists: the context then has no store until
// KLCreateBackBuffer supplies one.
void KLDrawToScreen() { SelectDrawingPlane(&gKLGraphics.backBuffer); }

KLPlane* KLGetDrawingPlane() { return gKLGraphics.drawingPlane; }

plat::DrawContext* KLGetDrawingDC() { return &gKLGraphics.drawingContext; }

uint16_t* KLGetPlaneBits(KLPlane* plane, int which) {
  if (!plane) return nullptr;
  plat::PixelStore* store = which == 0 ? plane->image : which == 1 ? plane->mask : nullptr;
  return store ? store->bits() : nullptr;
}

uint16_t KLGetPixel(uint16_t id, int16_t x, int16_t y) {
  KLPlane* plane = KLGetPlane(id, false);
  // Zero is also a valid pixel value, so callers cannot tell a missing plane or an outside
  // position from it.
  if (!plane || !plane->image || x < 0 || y < 0 || x >= plane->width || y >= plane->height) return 0;
  const plat::PixelStore& store = *plane->image;
  const auto* bytes = reinterpret_cast<const uint8_t*>(store.bits());
  // The pitch counts 16-bit units, while the 8-bit and 2-bit cases index bytes.
  const size_t rowBytes = static_cast<size_t>(store.pitch()) * 2;
  switch (gKLGraphics.depth) {
    case 8: return bytes[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x)];
    // For x = 5 this reads byte 1 of the row and shifts by 4, which yields the second pixel from
    // the left.
    case 2:
      // Four pixels a byte, the leftmost in the top bits.
      return (bytes[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) / 4] >> (6 - 2 * (x % 4))) & 3;
    default: return store.row(y)[x];
  }
}
