// Loading blob sets from "aBST" image resources.
//
// Layout (little-endian): palette offset P (2), length of the blob data stream (4), length of
// the compressed stream (4, not needed), blob count N (2, signed), 1 byte not read, compressed
// flag (1), palette entries E (1, 0 = 256). At P the palette (E 5-6-5 colours), then N 12-byte
// directory entries (id, width, height, transparency flag, 1 byte not read, run-list length,
// pixel count), then the blob data stream (one compressed block when the flag is set): per blob
// in directory order its run list, when it has one, and one palette index a stored pixel.
//
// Resources may come from outside the program: every length and index is checked, nothing is
// allocated for more data than the set's ceiling or than the stream can make, each run
// list must read as the renderer reads it, and the map is touched only once the whole set has
// decoded.
#include "gfx/blob_set_load.h"

#include <memory>
#include <new>

#include "core/byte_order.h"
#include "gfx/blob_sets.h"
#include "gfx/blobs.h"
#include "gfx/decompress.h"
#include "gfx/graphics_mode.h"
#include "platform/plat_resources.h"

namespace {

constexpr size_t kFixedHeader = 15;
constexpr size_t kDirectoryEntry = 12;

uint32_t RoundEven(uint32_t n) { return (n + 1) & ~1u; }

// Frees the blobs made so far and the record array.
void Discard(KLBlob* blobs, uint16_t made) {
  for (uint16_t i = 0; i < made; ++i) KLClearBlob(&blobs[i]);
  delete[] blobs;
}

}  // namespace

KLStatus KLLoadBlobSet(KLBlobSet* set, std::span<const uint8_t> resource) {
  if (!set) return kKLFailed;
  set->unload();
  if (gKLGraphics.depth != 16) return kKLWrongDepth;
  if (resource.size() < kFixedHeader) return kKLBadResource;
  const uint8_t* r = resource.data();
  const size_t paletteAt = KLReadLE16(r);
  const uint64_t streamLength = KLReadLE32(r + 2);
  const int16_t count = static_cast<int16_t>(KLReadLE16(r + 10));
  const bool compressed = r[13] != 0;
  const size_t entries = r[14] ? r[14] : 256;
  const uint64_t directoryAt = paletteAt + 2 * entries;
  const uint64_t dataAt = directoryAt + kDirectoryEntry * static_cast<uint64_t>(count < 0 ? 0 : count);
  if (count < 0 || dataAt > resource.size()) return kKLBadResource;

  uint16_t palette[256];
  for (size_t i = 0; i < entries; ++i) palette[i] = KLReadLE16(r + paletteAt + 2 * i);

  // What the directory asks of the data stream, known before anything is allocated.
  uint64_t needed = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t* entry = r + directoryAt + kDirectoryEntry * static_cast<size_t>(i);
    needed += (entry[6] ? KLReadLE16(entry + 8) : 0u) + KLReadLE16(entry + 10);
  }

  if (needed > kKLBlobSetMaxData) return kKLBadResource;

  // The blob data stream, decompressed when it is packed.
  std::span<const uint8_t> stream = resource.subspan(static_cast<size_t>(dataAt));
  std::unique_ptr<uint8_t[]> unpacked;
  if (compressed) {
    const int64_t declared = KLDecompressedLength(stream);
    if (streamLength < needed || declared < static_cast<int64_t>(needed) ||
        static_cast<uint64_t>(declared) > streamLength || static_cast<uint64_t>(declared) > kKLBlobSetMaxData ||
        declared > KLDecompressedLengthLimit(stream)) {
      return kKLBadResource;
    }
    // The buffer holds what the block declares (no more than the stated length). It is not
    // cleared: the decompressor writes every byte it declares, or the load fails.
    const size_t size = static_cast<size_t>(declared);
    unpacked.reset(new (std::nothrow) uint8_t[size ? size : 1]);
    if (!unpacked) return kKLOutOfMemory;
    const int64_t written = KLDecompress(stream, std::span<uint8_t>(unpacked.get(), size));
    if (written < 0) return kKLBadResource;
    stream = std::span<const uint8_t>(unpacked.get(), static_cast<size_t>(written));
  }
  if (stream.size() < needed) return kKLBadResource;

  KLBlob* blobs = new (std::nothrow) KLBlob[count > 0 ? count : 1]();
  if (!blobs) return kKLOutOfMemory;
  size_t at = 0;
  for (uint16_t i = 0; i < static_cast<uint16_t>(count); ++i) {
    const uint8_t* entry = r + directoryAt + kDirectoryEntry * i;
    const int16_t width = static_cast<int16_t>(KLReadLE16(entry + 2));
    const int16_t height = static_cast<int16_t>(KLReadLE16(entry + 4));
    const bool hasRuns = entry[6] != 0;
    const uint32_t runLength = hasRuns ? KLReadLE16(entry + 8) : 0;
    const uint32_t pixelCount = KLReadLE16(entry + 10);
    if (stream.size() - at < static_cast<size_t>(runLength) + pixelCount) {
      Discard(blobs, i);
      return kKLBadResource;
    }
    // One block: the pixel part, then the run list, each rounded up to even.
    const uint32_t pixelBytes = RoundEven(2 * pixelCount);
    uint8_t* block = KLAllocBlobStorage(pixelBytes + RoundEven(runLength));
    if (!block) {
      Discard(blobs, i);
      return kKLOutOfMemory;
    }
    KLBlob& blob = blobs[i];
    blob.inUse = 1;
    blob.width = width;
    blob.height = height;
    blob.hasMask = hasRuns ? 1 : 0;
    blob.id = KLReadLE16(entry);
    blob.sharedStorage = 0;
    blob.pixels = reinterpret_cast<uint16_t*>(block);
    blob.runs = hasRuns ? block + pixelBytes : nullptr;
    blob.pixelBytes = pixelBytes;
    blob.runOffset = hasRuns ? pixelBytes : 0;
    blob.runBytes = runLength;
    for (uint32_t k = 0; k < runLength; ++k) blob.runs[k] = stream[at + k];
    at += runLength;
    bool indicesOk = true;
    for (uint32_t k = 0; k < pixelCount; ++k) {
      const uint8_t index = stream[at + k];
      indicesOk = indicesOk && index < entries;
      blob.pixels[k] = indicesOk ? palette[index] : 0;
    }
    at += pixelCount;
    if (!indicesOk || !KLValidateBlobRuns(&blob)) {
      Discard(blobs, static_cast<uint16_t>(i + 1));
      return kKLBadResource;
    }
  }

  set->blobs = blobs;
  set->count = static_cast<uint16_t>(count);
  for (uint16_t i = 0; i < set->count; ++i) {
    // Only an id that is itself a map index is entered (no draw-flag bits, not negative).
    if (blobs[i].id < gKLBlobs.mapLength) KLSetBlobMapEntry(blobs[i].id, &blobs[i]);
  }
  return kKLOk;
}

KLStatus KLBlobSet::load(uint16_t id) {
  const int32_t resourceId = KLImageResourceId("aBST", id);
  if (resourceId < 0) return kKLFailed;
  const std::span<const uint8_t> resource = plat::FindResource("aBST", static_cast<uint16_t>(resourceId));
  if (resource.empty()) return kKLNoResource;
  const KLStatus status = KLLoadBlobSet(this, resource);
  if (status >= 0) setId = id;
  return status;
}
