// The graphics engine's drawing surfaces: the plane table, the back buffer and the drawing plane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/kl_types.h"
#include "platform/plat_screen.h"

inline constexpr uint16_t kKLPlaneIdBase = 2000;
inline constexpr uint16_t kKLPlaneLoadFlag = 0x4000;  // a loading option for the PLN loader
inline constexpr uint16_t kKLMaskResourceOffset = 200;
inline constexpr uint16_t kKLDefaultPlaneSlots = 32;

// One drawing surface: a 5-6-5 image with an optional mask of the same size (mask 0 opaque,
// all bits set transparent).
struct KLPlane {
  uint8_t inUse;
  int16_t width;
  int16_t height;
  uint16_t rowWords;
  plat::PixelStore* image;
  plat::PixelStore* mask;
  uint8_t isWindow;
};

// The engine's process-wide records.
struct KLGraphics {
  KLPlane* planes;  // the plane table
  uint16_t planeSlots;
  uint16_t depth;  // graphics depth in bits per pixel (16 on this target)
  uint16_t resourceIdOffset;
  KLPlane backBuffer;
  KLPlane windowPlane;  // isWindow set; the window itself is `window`
  KLWindow window;
  KLPlane* drawingPlane;
  plat::DrawContext drawingContext;  // holds the drawing plane's image, font and text colour
  plat::DrawContext blitContext;     // a second memory context for conversions and copies
  uint8_t started;
};
extern KLGraphics gKLGraphics;

KLStatus KLStartGraphics();
void KLStopGraphics();
// Puts every graphics record back to its state before start-up, releasing what it holds.
void KLResetGraphics();

// The largest plane: 4096 x 4096 pixels, 32 MiB a store, far beyond any screen of the game, so
// that a damaged resource or request cannot take gigabytes.
inline constexpr int kKLPlaneMaxSide = 4096;
constexpr bool KLPlaneSizeAllowed(int width, int height) {
  return width >= 1 && height >= 1 && width <= kKLPlaneMaxSide && height <= kKLPlaneMaxSide;
}

// Row length in 16-bit units of a store `width` pixels wide at the graphics depth.
uint16_t KLRowWords(int width);

// Plane id -> slot number (bit 0x4000 cleared, 2000 and above counted from 2000).
int KLPlaneSlot(uint16_t id);
KLPlane* KLGetPlane(uint16_t id, bool includeUnused = false);

KLStatus KLLoadPlane(uint16_t id);
KLStatus KLLoadPlaneFromTbmp(KLPlane* plane, uint16_t bitmapId);
KLStatus KLLoadAllPlanes();
KLStatus KLCreatePlane(uint16_t id, int16_t width, int16_t height, bool withMask);
KLStatus KLDeletePlane(uint16_t id);
void KLDeleteAllPlanes();

// Makes the record a blank plane of that size (image, and a mask when asked); the record's
// previous stores are released. kKLNoStore when a store cannot be created (nothing is kept).
KLStatus KLCreatePlaneStores(KLPlane* plane, int16_t width, int16_t height, bool withMask);
// Releases the record's stores and clears it, keeping isWindow.
void KLReleasePlane(KLPlane* plane);

KLStatus KLCreateBackBuffer(uint16_t width, uint16_t height);
void KLDeleteBackBuffer();
KLPlane* KLGetBackBuffer();

KLStatus KLDrawToPlane(uint16_t id);
KLStatus KLDrawToPlane(KLPlane* plane);
void KLDrawToScreen();
KLPlane* KLGetDrawingPlane();
plat::DrawContext* KLGetDrawingDC();

// Direct pointer to the first pixel of the image (which 0) or mask (which 1); none when the
// store is missing.
uint16_t* KLGetPlaneBits(KLPlane* plane, int which);
uint16_t KLGetPixel(uint16_t id, int16_t x, int16_t y);

// Clips a copy between two planes in place: 0 nothing left, 1 something cut, 2 nothing cut.
int KLClipCopy(const KLPlane* source, const KLPlane* destination, int16_t* srcX, int16_t* srcY, int16_t* destX,
               int16_t* destY, int16_t* width, int16_t* height);

KLStatus KLSpriteDraw(KLPlane* plane, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                      int16_t height);
KLStatus KLDrawPlaneRect(uint16_t id, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                         int16_t height);
KLStatus KLDrawPlaneRect(uint16_t id, const KLRect& source, int16_t destX, int16_t destY);
KLStatus KLDrawPlane(uint16_t id);

// One entry of a drawing list.
struct KLPlaneRectEntry {
  uint16_t planeId;
  int16_t srcX;
  int16_t srcY;
  int16_t width;
  int16_t height;
  int16_t destX;
  int16_t destY;
};
KLStatus KLDrawPlaneRects(std::span<const KLPlaneRectEntry> entries);

// The copy for 8-bit planes: every source byte goes through `table`; a nonzero mask byte
// marks an opaque pixel.
KLStatus KLSpriteDrawTranslated(KLPlane* plane, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                                int16_t height, const uint8_t table[256]);
// The 16-bit copy that adds a signed offset to each 8-bit channel (clamped to 0..255); a
// nonzero mask pixel marks an opaque pixel.
KLStatus KLSpriteDrawOffset(KLPlane* plane, int16_t srcX, int16_t srcY, int16_t destX, int16_t destY, int16_t width,
                            int16_t height, int red, int green, int blue);
