// Blobs: run-length masked sprites in one global blob map, drawn onto the drawing plane.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/kl_types.h"
#include "gfx/planes.h"

inline constexpr uint16_t kKLDefaultBlobMapLength = 64;
inline constexpr uint16_t kKLBlobIndexMask = 0x07FF;

// Draw flags, in the bits of a blob id above its map index.
inline constexpr uint16_t kKLBlobMirrorVertical = 0x0800;
inline constexpr uint16_t kKLBlobMirrorHorizontal = 0x1000;
inline constexpr uint16_t kKLBlobNoClip = 0x2000;
inline constexpr uint16_t kKLBlobAdditive = 0x4000;
inline constexpr uint16_t kKLBlobFlagMask = 0xF800;

// Clip modes.
inline constexpr int kKLClipNone = 0;
inline constexpr int kKLClipPlane = 1;
inline constexpr int kKLClipRectangle = 2;

// One blob. With a run list, `pixels` holds only the opaque pixels in reading order; without
// one, all width x height pixels. The run list is a byte string of alternating transparent and
// opaque run lengths, starting transparent and running on across row ends; each row's runs add
// up to the width, and the 0 that ends a row is read as the first run of the next one.
struct KLBlob {
  uint8_t inUse;
  int16_t width;
  int16_t height;
  uint32_t sharedStorage;  // 0: the blob owns its storage (from KLAllocBlobStorage)
  uint8_t hasMask;
  uint16_t* pixels;
  uint8_t* runs;
  uint32_t pixelBytes;  // rounded up to even
  uint32_t runOffset;   // pixels to runs in one allocation, else 0
  uint16_t id;          // filled for blobs of a blob set
  uint32_t runBytes;    // length of the run list, for checking lists that come from outside
};

struct KLBlobSet;

struct KLBlobState {
  KLBlob** map;
  uint8_t* mapOwned;  // nonzero where the map made (and frees) the record itself
  uint16_t mapLength;
  KLBlobSet** setSlots;
  uint16_t setSlotCount;
  int clipMode;
  KLRect clipRect;
};
extern KLBlobState gKLBlobs;

KLStatus KLStartGraphicsBlob();
void KLStopGraphicsBlob();
// Puts the blob records back to their state before start-up, releasing what they hold.
void KLResetBlobs();

KLBlob* KLGetBlob(uint16_t id);
int KLFindInactiveBlob();
// Puts a record (of a blob set) into the map entry for the id; a blob the map made there is
// deleted first. kKLBlobNoSlot when the index is outside the map.
KLStatus KLSetBlobMapEntry(uint16_t id, KLBlob* blob);

// Blob storage: one block for pixels and runs, freed with the blob unless it is shared.
uint8_t* KLAllocBlobStorage(size_t bytes);
void KLFreeBlobStorage(KLBlob* blob);
// Frees the blob's storage (unless shared) and clears the record.
void KLClearBlob(KLBlob* blob);

// True when the blob's run list reads as the reader reads it: every row's runs add up to the
// width within runBytes, and the opaque pixels fit pixelBytes.
bool KLValidateBlobRuns(const KLBlob* blob);

KLStatus KLCalculateBlobStorage8BPP(uint16_t planeId, int16_t x, int16_t y, int16_t width, int16_t height,
                                    uint32_t* pixelBytes, uint32_t* runBytes);
KLStatus KLCreateBlobFromPlane(uint16_t planeId, int16_t x, int16_t y, int16_t width, int16_t height);
KLStatus KLDeleteBlob(uint16_t id);

// alpha: 0 invisible .. 256 opaque. The id's own flag bits are ignored; `flags` supplies them.
KLStatus KLDrawBlob(uint16_t id, int16_t x, int16_t y, uint16_t flags, int alpha);
// Entries of three values: blob id with draw flags, x, y.
KLStatus KLDrawBlobs(int count, const int16_t* list);
// Draws the rectangle (clipX, clipY, clipW, clipH) of the blob with its corner at (x, y).
void KLRenderBlob(const KLBlob* blob, int16_t x, int16_t y, const KLRect* clip, uint16_t flags, int alpha);

int KLClipBlob(const KLPlane* plane, KLRect* source, int16_t* x, int16_t* y);
void KLClipBlobsToRectangle(int16_t x, int16_t y, int16_t width, int16_t height);
void KLClipBlobsToRectangle(const KLRect& rect);
void KLClipBlobsToPlane();
void KLUnclipBlobs();

int KLCheckForPointInBlob(uint16_t id, int16_t blobX, int16_t blobY, int16_t pointX, int16_t pointY);
