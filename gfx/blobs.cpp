// The blob map, cutting blobs out of planes with the run-list encoder, and the hit test.
#include "gfx/blobs.h"

#include <new>
#include <vector>

#include "core/kl_records.h"
#include "gfx/blob_sets.h"

// Keeps the global blob map and makes blobs from rectangles of a plane. One walker, EncodeRuns,
// turns a mask into runs; it is run once to count and once to write, so the allocated size and the
// written data agree. The map holds records it owns, marked in mapOwned and freed with it, and
// records of blob sets, which it only points to. Clearing a record leaves it in its entry, and
// that entry then counts as free. KLStartGraphicsBlob has to succeed before entries can be found
// or filled.
KLBlobState gKLBlobs = {nullptr, nullptr, 0, nullptr, 0, kKLClipPlane, {0, 0, 0, 0}};

namespace {

enum RunKind { kTransparent = 0, kOpaque = 1 };

// Walks the rectangle of a masked plane the way the encoder does, handing each run-list byte
// and each opaque pixel to the sinks.
template <typename ByteSink, typename PixelSink>
void EncodeRuns(const plat::PixelStore& image, const plat::PixelStore& mask, int x, int y, int width, int height,
                ByteSink&& putByte, PixelSink&& putPixel) {
  // Set once for the whole rectangle and not per row, because readers also carry the kind across
  // row ends.
  int kind = kTransparent;
  int count = 0;
  for (int r = 0; r < height; ++r) {
    const uint16_t* pixels = image.row(y + r) + x;
    const uint16_t* maskRow = mask.row(y + r) + x;
    for (int c = 0; c < width; ++c) {
      const int pixelKind = maskRow[c] ? kTransparent : kOpaque;
      // The finished run is written even when its length is 0, which keeps the kinds alternating.
      // With opaque O and transparent T, a first row O O T T O gives the bytes 0, 2, 2, 1, 0.
      if (pixelKind != kind) {
        putByte(count);
        kind = pixelKind;
        count = 0;
      }
      if (pixelKind == kOpaque) putPixel(pixels[c]);
      // A length has to fit one byte, so a long run is split by an empty run of the other kind:
      // 300 equal pixels become 255, 0, 45.
      if (++count == 255) {
        putByte(255);
        putByte(0);
        count = 0;
      }
    }
    // Closes the row's last run, then adds an empty run of the other kind so that the next row
    // resumes with the current kind.
    putByte(count);
    putByte(0);
    count = 0;
  }
}

uint32_t RoundEven(uint32_t n) { return (n + 1) & ~1u; }

// A cleared record left in the map counts as free, just like an empty entry. The map must exist
// and the index lie inside it.
bool Free(int index) {
  const KLBlob* blob = gKLBlobs.map[index];
  return !blob || !blob->inUse;
}

}  // namespace

KLStatus KLStartGraphicsBlob() {
  // A second start keeps the existing map and its blobs.
  if (gKLBlobs.map) return kKLOk;
  const uint16_t length = gKLApp.blobMapLength ? gKLApp.blobMapLength : kKLDefaultBlobMapLength;
  const uint16_t slots = gKLApp.blobSetSlots ? gKLApp.blobSetSlots : kKLDefaultBlobSetSlots;
  KLBlob** map = new (std::nothrow) KLBlob*[length]();
  uint8_t* owned = new (std::nothrow) uint8_t[length]();
  KLBlobSet** sets = new (std::nothrow) KLBlobSet*[slots]();
  // Either all three arrays are taken over or none; deleting the null ones is harmless.
  if (!map || !owned || !sets) {
    delete[] map;
    delete[] owned;
    delete[] sets;
    return kKLFailed;
  }
  gKLBlobs.map = map;
  gKLBlobs.mapOwned = owned;
  gKLBlobs.mapLength = length;
  gKLBlobs.setSlots = sets;
  gKLBlobs.setSlotCount = slots;
  return kKLOk;
}

void KLStopGraphicsBlob() {
  // Sets go first, while the map still exists, so that unload can empty the entries pointing at
  // their records.
  if (gKLBlobs.setSlots) {
    for (uint16_t i = 0; i < gKLBlobs.setSlotCount; ++i) {
      if (KLBlobSet* set = gKLBlobs.setSlots[i]) {
        gKLBlobs.setSlots[i] = nullptr;
        set->unload();
        delete set;
      }
    }
    delete[] gKLBlobs.setSlots;
    gKLBlobs.setSlots = nullptr;
    gKLBlobs.setSlotCount = 0;
  }
  if (gKLBlobs.map) {
    // Blobs cut from planes live until here; their records and storage go with the map.
    for (uint16_t i = 0; i < gKLBlobs.mapLength; ++i) {
      // Entries not marked as owned point at records of blob sets and must not be deleted here.
      if (gKLBlobs.mapOwned[i]) {
        KLClearBlob(gKLBlobs.map[i]);
        delete gKLBlobs.map[i];
      }
    }
    delete[] gKLBlobs.map;
    delete[] gKLBlobs.mapOwned;
    gKLBlobs.map = nullptr;
    gKLBlobs.mapOwned = nullptr;
    gKLBlobs.mapLength = 0;
  }
}

void KLResetBlobs() {
  KLStopGraphicsBlob();
  // Stopping keeps the clip mode and rectangle; the reset also returns them to clipping at the
  // plane.
  gKLBlobs = {nullptr, nullptr, 0, nullptr, 0, kKLClipPlane, {0, 0, 0, 0}};
}

// Flag bits in the id are dropped. The record returned may be a cleared one, so callers that need
// a live blob also test inUse.
KLBlob* KLGetBlob(uint16_t id) {
  const uint16_t index = id & kKLBlobIndexMask;
  if (!gKLBlobs.map || index >= gKLBlobs.mapLength) return nullptr;
  return gKLBlobs.map[index];
}

int KLFindInactiveBlob() {
  if (!gKLBlobs.map) return -1;
  for (int i = 0; i < gKLBlobs.mapLength; ++i) {
    if (Free(i)) return i;
  }
  return -1;
}

KLStatus KLSetBlobMapEntry(uint16_t id, KLBlob* blob) {
  const uint16_t index = id & kKLBlobIndexMask;
  if (!gKLBlobs.map || index >= gKLBlobs.mapLength) return kKLBlobNoSlot;
  if (gKLBlobs.mapOwned[index]) {
    // The record has no destructor, so its storage has to be released before the delete. A record
    // the map does not own is simply replaced.
    KLClearBlob(gKLBlobs.map[index]);
    delete gKLBlobs.map[index];
    gKLBlobs.mapOwned[index] = 0;
  }
  gKLBlobs.map[index] = blob;
  return kKLOk;
}

// Asking for 0 bytes still yields a block, so null means only that memory ran out.
uint8_t* KLAllocBlobStorage(size_t bytes) { return new (std::nothrow) uint8_t[bytes ? bytes : 1]; }

void KLFreeBlobStorage(KLBlob* blob) {
  if (!blob || blob->sharedStorage) return;
  // Pixels start the block; runs live in it or, without pixels, are the block.
  delete[] reinterpret_cast<uint8_t*>(blob->pixels ? static_cast<void*>(blob->pixels) : blob->runs);
  blob->pixels = nullptr;
  blob->runs = nullptr;
}

void KLClearBlob(KLBlob* blob) {
  if (!blob) return;
  // Storage is released only for a record in use; clearing one twice is harmless because the first
  // call zeroes it.
  if (blob->inUse) KLFreeBlobStorage(blob);
  *blob = {};
}

bool KLValidateBlobRuns(const KLBlob* blob) {
  if (!blob || blob->width < 1 || blob->height < 1) return false;
  const uint64_t pixelUnits = blob->pixelBytes / 2;
  // Without runs each pixel of the rectangle has to be stored.
  if (!blob->runs) return blob->pixels && pixelUnits >= static_cast<uint64_t>(blob->width) * blob->height;
  uint32_t at = 0;
  uint64_t opaque = 0;
  int kind = kTransparent;
  for (int r = 0; r < blob->height; ++r) {
    int sum = 0;
    while (sum < blob->width) {
      // Also ends lists made of zero lengths, which would never bring the sum up to the width.
      if (at >= blob->runBytes) return false;
      const int length = blob->runs[at++];
      if (kind == kOpaque) opaque += static_cast<uint64_t>(length);
      sum += length;
      kind ^= 1;
    }
    // A run may not cross a row end: at width 10 the runs 4 and 7 make 11 and are refused.
    if (sum != blob->width) return false;
  }
  // A blob with no opaque pixel needs no pixel storage.
  return opaque == 0 || (blob->pixels && opaque <= pixelUnits);
}

KLStatus KLCalculateBlobStorage8BPP(uint16_t planeId, int16_t x, int16_t y, int16_t width, int16_t height,
                                    uint32_t* pixelBytes, uint32_t* runBytes) {
  KLPlane* plane = KLGetPlane(planeId, false);
  if (!plane || !plane->image) return kKLFailed;
  // The scan reads the plane, so the rectangle has to lie inside it.
  if (width < 1 || height < 1 || x < 0 || y < 0 || x + width > plane->width || y + height > plane->height)
    return kKLFailed;
  // Both sizes are in bytes, at two bytes a pixel, and the run length is not yet rounded. Either
  // result pointer may be null.
  uint32_t pixels = 0;
  uint32_t runs = 0;
  if (!plane->mask) {
    pixels = 2u * static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  } else {
    EncodeRuns(
        *plane->image, *plane->mask, x, y, width, height, [&](int) { ++runs; }, [&](uint16_t) { pixels += 2; });
  }
  if (pixelBytes) *pixelBytes = pixels;
  if (runBytes) *runBytes = runs;
  return kKLOk;
}

KLStatus KLCreateBlobFromPlane(uint16_t planeId, int16_t x, int16_t y, int16_t width, int16_t height) {
  if (gKLGraphics.depth != 16) return kKLWrongDepth;
  // The entry is only chosen here and filled at the very end, so a failure in between leaves the
  // map as it was.
  const int index = KLFindInactiveBlob();
  if (index < 0) return kKLFailed;
  KLPlane* plane = KLGetPlane(planeId, false);
  if (!plane || width < 1 || height < 1 || x < 0 || y < 0 || x + width > plane->width || y + height > plane->height ||
      !plane->image)
    return kKLFailed;
  uint32_t pixelBytes = 0;
  uint32_t runBytes = 0;
  if (KLCalculateBlobStorage8BPP(planeId, x, y, width, height, &pixelBytes, &runBytes) < 0) return kKLFailed;
  pixelBytes = RoundEven(pixelBytes);
  const uint32_t runPart = RoundEven(runBytes);
  const bool masked = plane->mask != nullptr;
  uint8_t* block = KLAllocBlobStorage(pixelBytes + (masked ? runPart : 0));
  if (!block) return kKLFailed;
  // A cleared record the map owns is used again. One belonging to a set is left to its set and
  // only its entry is taken over.
  KLBlob* record = gKLBlobs.mapOwned[index] ? gKLBlobs.map[index] : new (std::nothrow) KLBlob{};
  if (!record) {
    delete[] block;
    return kKLFailed;
  }
  auto* pixels = reinterpret_cast<uint16_t*>(block);
  // Pixels come first because KLFreeBlobStorage frees the block through the pixel pointer; the
  // runs follow at an even offset.
  uint8_t* runs = masked ? block + pixelBytes : nullptr;
  if (!masked) {
    for (int r = 0; r < height; ++r) {
      const uint16_t* row = plane->image->row(y + r) + x;
      for (int c = 0; c < width; ++c) pixels[r * width + c] = row[c];
    }
  } else {
    uint32_t nextRun = 0;
    uint32_t nextPixel = 0;
    EncodeRuns(
        *plane->image, *plane->mask, x, y, width, height, [&](int b) { runs[nextRun++] = static_cast<uint8_t>(b); },
        [&](uint16_t p) { pixels[nextPixel++] = p; });
    // An odd run list leaves one padding byte, which is set so that no byte of the block stays
    // undefined.
    if (runPart > runBytes) runs[runBytes] = 0;
  }
  *record = {};
  record->inUse = 1;
  record->width = width;
  record->height = height;
  record->hasMask = masked ? 1 : 0;
  record->pixels = pixels;
  record->runs = runs;
  record->pixelBytes = pixelBytes;
  record->runOffset = masked ? pixelBytes : 0;
  record->sharedStorage = 0;
  record->runBytes = masked ? runBytes : 0;
  gKLBlobs.map[index] = record;
  gKLBlobs.mapOwned[index] = 1;
  // Success returns the map index, which serves as the new blob's id; 0 is a valid one.
  return static_cast<KLStatus>(index);
}

// Releases the pixels and runs but leaves the cleared record in its entry, where
// KLFindInactiveBlob can offer it again. Deleting it once more still returns kKLOk.
KLStatus KLDeleteBlob(uint16_t id) {
  KLBlob* blob = KLGetBlob(id);
  if (!blob) return kKLNoSuchBlob;
  KLClearBlob(blob);
  return kKLOk;
}

// Tests the blob as drawn unmirrored and unclipped. Without runs any point in the rectangle is a
// hit.
int KLCheckForPointInBlob(uint16_t id, int16_t blobX, int16_t blobY, int16_t pointX, int16_t pointY) {
  if (gKLGraphics.depth != 16) return 0;
  const KLBlob* blob = KLGetBlob(id);
  if (!blob || !blob->inUse) return 0;
  const int u = pointX - blobX;
  const int v = pointY - blobY;
  if (u < 0 || v < 0 || u >= blob->width || v >= blob->height) return 0;
  if (!blob->runs) return 1;
  uint32_t at = 0;
  int kind = kTransparent;
  // Runs have no row index, so the rows above the point are read through to find its row and the
  // kind it starts with.
  for (int r = 0; r <= v; ++r) {
    int sum = 0;
    while (sum < blob->width) {
      const int length = blob->runs[at++];
      sum += length;
      // The first run ending beyond the column holds the point, and empty runs never do. In a row
      // of runs 0, 2, 2, 1 starting transparent, column 1 is a hit and column 2 is not.
      if (r == v && sum > u) return kind == kOpaque ? 1 : 0;
      kind ^= 1;
    }
  }
  return 0;
}
