// Loading planes from "aPLN" image resources.
//
// Layout (little-endian): header length H (2, this field included), 4 bytes not read, data
// length (4; raw and JPEG), width (2, signed), height (2, signed), flags (1: bit 0 transparency,
// bits 1-3 encoding: 2 palettised and compressed, 4 JPEG, else raw), transparent index (1),
// palette entries (1, 0 = 256), rest of the header not read. Palettised: the palette (2 bytes a
// 5-6-5 colour) at H, then a compressed block of one index a pixel. Raw: data length bytes of
// 5-6-5 pixels at H. JPEG: data length bytes of coded image at H.
//
// Resources may come from outside the program: every length and index is checked against the
// resource and the plane, a plane is no larger than the engine's ceiling, nothing is allocated
// for more than the data can fill, and a plane is installed only once it has decoded completely.
#include "gfx/pln.h"

#include <memory>
#include <new>

#include "core/byte_order.h"
#include "gfx/decompress.h"
#include "gfx/jpeg.h"
#include "gfx/planes.h"
#include "platform/plat_resources.h"

namespace {

constexpr size_t kFixedHeader = 17;
constexpr int kEncodingPalettised = 2;
constexpr int kEncodingJpeg = 4;

std::unique_ptr<plat::PixelStore> NewStore(int width, int height) {
  try {
    return std::make_unique<plat::PixelStore>(width, height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The data-length bytes at H, when they lie inside the resource.
bool DataSpan(std::span<const uint8_t> resource, size_t header, std::span<const uint8_t>* data) {
  const uint64_t length = KLReadLE32(resource.data() + 6);
  if (header + length > resource.size()) return false;
  *data = resource.subspan(header, static_cast<size_t>(length));
  return true;
}

bool DecodeRaw(std::span<const uint8_t> data, plat::PixelStore& image) {
  const size_t pixels = static_cast<size_t>(image.width()) * image.height();
  if (data.size() > pixels * 2) return false;
  uint16_t* out = image.bits();
  for (size_t i = 0; i < data.size(); ++i) {
    const uint16_t byte = data[i];
    out[i / 2] = static_cast<uint16_t>((i & 1) ? (out[i / 2] & 0x00FF) | (byte << 8) : byte);
  }
  return true;
}

bool DecodePalettised(std::span<const uint8_t> resource, size_t header, size_t entries, bool transparent,
                      uint8_t transparentIndex, plat::PixelStore& image, plat::PixelStore* mask) {
  if (header + 2 * entries > resource.size()) return false;
  uint16_t palette[256];
  for (size_t i = 0; i < entries; ++i) palette[i] = KLReadLE16(resource.data() + header + 2 * i);

  const size_t pixels = static_cast<size_t>(image.width()) * image.height();
  uint16_t* out = image.bits();
  // The indices land in the first bytes of the store; every index must come from the block.
  const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(out), pixels * 2);
  const int64_t written = KLDecompress(resource.subspan(header + 2 * entries), bytes);
  if (written < 0 || static_cast<uint64_t>(written) < pixels) return false;

  // From the last index to the first, so that each pixel overwrites only indices already read.
  uint16_t* maskBits = mask ? mask->bits() : nullptr;
  for (size_t i = pixels; i-- > 0;) {
    const uint8_t index = bytes[i];
    if (index >= entries) return false;
    if (transparent && index == transparentIndex) {
      out[i] = 0;
      maskBits[i] = 0xFFFF;
    } else {
      out[i] = palette[index];
      if (maskBits) maskBits[i] = 0;
    }
  }
  return true;
}

}  // namespace

KLStatus KLLoadPlaneFromPLNMemPtr(KLPlane* plane, std::span<const uint8_t> resource) {
  if (!plane) return kKLNoSuchPlane;
  if (gKLGraphics.depth != 16) return kKLPlnWrongDepth;
  if (resource.size() < kFixedHeader) return kKLBadResource;
  const uint8_t* r = resource.data();
  const size_t header = KLReadLE16(r);
  const int16_t width = static_cast<int16_t>(KLReadLE16(r + 10));
  const int16_t height = static_cast<int16_t>(KLReadLE16(r + 12));
  const uint8_t flags = r[14];
  const bool transparent = (flags & 1) != 0;
  const int encoding = (flags >> 1) & 7;
  const uint8_t transparentIndex = r[15];
  const size_t entries = r[16] ? r[16] : 256;
  if (header < kFixedHeader || header > resource.size() || !KLPlaneSizeAllowed(width, height)) {
    return kKLBadResource;
  }

  // What the encoding needs is checked before the stores are made, so that a damaged header
  // costs no large allocation.
  const size_t pixels = static_cast<size_t>(width) * height;
  std::span<const uint8_t> data;
  if (encoding == kEncodingPalettised) {
    if (header + 2 * entries > resource.size()) return kKLBadResource;
    const std::span<const uint8_t> block = resource.subspan(header + 2 * entries);
    const int64_t declared = KLDecompressedLength(block);
    if (declared < static_cast<int64_t>(pixels) || declared > static_cast<int64_t>(2 * pixels) ||
        declared > KLDecompressedLengthLimit(block)) {
      return kKLBadResource;
    }
  } else if (encoding == kEncodingJpeg) {
    KLJpegHeader coded{};
    if (!DataSpan(resource, header, &data) || !KLReadJpegHeader(data, &coded) ||
        static_cast<size_t>(coded.width) * coded.height > pixels ||
        data.size() < KLJpegLeastCodedSize(coded.width, coded.height)) {
      return kKLBadResource;
    }
  } else if (!DataSpan(resource, header, &data) || data.size() > 2 * pixels) {
    return kKLBadResource;
  }

  const uint16_t rowWords = KLRowWords(width);
  std::unique_ptr<plat::PixelStore> image = NewStore(rowWords, height);
  std::unique_ptr<plat::PixelStore> mask;
  if (!image) return kKLNoStore;
  if (transparent) {
    // One row more than the image, as the engine has always made masks of these planes.
    mask = NewStore(rowWords, height + 1);
    if (!mask) return kKLNoStore;
  }

  bool ok = false;
  if (encoding == kEncodingPalettised) {
    ok = DecodePalettised(resource, header, entries, transparent, transparentIndex, *image, mask.get());
  } else if (encoding == kEncodingJpeg) {
    ok = KLDecodeJpeg(data, std::span<uint16_t>(image->bits(), pixels)) >= 0;
  } else {
    ok = DecodeRaw(data, *image);
  }
  if (!ok) return kKLBadResource;

  KLReleasePlane(plane);
  plane->image = image.release();
  plane->mask = mask.release();
  plane->inUse = 1;
  plane->width = width;
  plane->height = height;
  plane->rowWords = rowWords;
  if (gKLGraphics.drawingPlane == plane) gKLGraphics.drawingContext.store = plane->image;
  return kKLOk;
}

KLStatus KLLoadPlaneFromPln(KLPlane* plane, uint16_t resourceId) {
  const std::span<const uint8_t> resource = plat::FindResource("aPLN", resourceId);
  if (resource.empty()) return kKLNoResource;
  return KLLoadPlaneFromPLNMemPtr(plane, resource);
}

KLStatus KLLoadPlaneFromResource(KLPlane* plane, int16_t slot, bool /*loadingFlag*/) {
  if (slot < 0) return kKLFailed;
  const int32_t id = KLImageResourceId("aPLN", static_cast<uint16_t>(slot));
  if (id < 0) return kKLFailed;
  return KLLoadPlaneFromPln(plane, static_cast<uint16_t>(id));
}
