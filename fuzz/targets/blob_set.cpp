// Fuzz target: an "aBST" image resource through the blob-set loader, and every blob it enters
// into the map drawn into the drawing plane, plain and flipped.
#include <span>

#include "fuzz/support/fuzz_platform.h"
#include "gfx/blob_set_load.h"
#include "gfx/blob_sets.h"
#include "gfx/blobs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartGraphicsOnce();
  KLBlobSet set{};
  if (KLLoadBlobSet(&set, std::span<const uint8_t>(data, size)) >= 0) {
    for (uint16_t i = 0; i < set.count; ++i) {
      const uint16_t id = set.blobs[i].id;
      if (KLGetBlob(id) != &set.blobs[i]) continue;
      KLDrawBlob(id, 10, 12, 0, 256);
      KLDrawBlob(id, -4, 250, 0, 128);
      for (uint16_t flag = 1; flag < 0x100; flag <<= 1) KLDrawBlob(id, 30, 40, flag, 256);
    }
  }
  set.unload();
  return 0;
}
