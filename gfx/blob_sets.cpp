// The blob-set slot list and unloading a set's blobs from the map.
#include "gfx/blob_sets.h"

void KLBlobSet::unload() {
  for (uint16_t i = 0; i < count && blobs; ++i) {
    KLBlob* blob = &blobs[i];
    // Only an entry that still holds this record is emptied.
    const uint16_t index = blob->id & kKLBlobIndexMask;
    if (gKLBlobs.map && index < gKLBlobs.mapLength && gKLBlobs.map[index] == blob && !gKLBlobs.mapOwned[index])
      gKLBlobs.map[index] = nullptr;
    KLClearBlob(blob);
  }
  delete[] blobs;
  blobs = nullptr;
  count = 0;
}

KLStatus KLAddBlobSet(KLBlobSet* set) {
  if (!set || !gKLBlobs.setSlots) return kKLBlobNoSlot;
  for (uint16_t i = 0; i < gKLBlobs.setSlotCount; ++i) {
    // A set held twice would be deleted twice at shut-down.
    if (gKLBlobs.setSlots[i] == set) return kKLOk;
  }
  for (uint16_t i = 0; i < gKLBlobs.setSlotCount; ++i) {
    if (!gKLBlobs.setSlots[i]) {
      gKLBlobs.setSlots[i] = set;
      return kKLOk;
    }
  }
  return kKLBlobNoSlot;
}

KLStatus KLRemoveBlobSet(KLBlobSet* set) {
  if (!set || !gKLBlobs.setSlots) return kKLBlobNoSlot;
  for (uint16_t i = 0; i < gKLBlobs.setSlotCount; ++i) {
    if (gKLBlobs.setSlots[i] == set) {
      gKLBlobs.setSlots[i] = nullptr;
      return kKLOk;
    }
  }
  return kKLBlobNoSlot;
}

KLBlobSet* KLFindBlobSet(uint16_t setId) {
  if (!gKLBlobs.setSlots) return nullptr;
  for (uint16_t i = 0; i < gKLBlobs.setSlotCount; ++i) {
    KLBlobSet* set = gKLBlobs.setSlots[i];
    if (set && set->setId == setId) return set;
  }
  return nullptr;
}
