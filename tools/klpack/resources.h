// klpack's writers of the engine's image resources: "aPLN" planes, "aBST" blob sets and the
// "aGML" graphics-mode table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/klpack/picture.h"

namespace klpack {

// Plane encodings as the flags byte stores them (bits 1-3).
enum class PlaneEncoding { kRaw = 0, kPalettised = 2, kJpeg = 4 };

// An "aPLN" resource. Raw and JPEG planes are opaque; a palettised plane makes its transparent
// pixels (alpha below 128) one palette entry and sets the transparency flag when there are any.
// Palettised needs at most 256 colours (5-6-5) counting transparency. Empty with a message on
// failure.
std::vector<uint8_t> WritePlane(const Picture& picture, PlaneEncoding encoding, int quality, std::string* error);

struct BlobInput {
  int16_t id;
  Picture picture;
};
// An "aBST" resource of the blobs in order, sharing one palette of at most 256 colours; blobs
// with transparent pixels get a run list. The blob data stream is compressed when asked.
std::vector<uint8_t> WriteBlobSet(std::span<const BlobInput> blobs, bool compress, std::string* error);

// The run list of a picture's transparency: alternating transparent and opaque runs starting
// transparent, 255 split as 255, 0, and every row ended by its last run and a 0.
std::vector<uint8_t> RunList(const Picture& picture, int* opaquePixels);

struct ModeRecord {
  int16_t mode;
  std::string type;  // four characters
  uint16_t item;
  uint16_t resourceId;
};
// An "aGML" table; empty with a message when a type is not four characters.
std::vector<uint8_t> WriteModeTable(std::span<const ModeRecord> records, std::string* error);

}  // namespace klpack
