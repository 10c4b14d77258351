// klpack's writers of "aPLN", "aBST" and "aGML" resources.
//
// "aPLN": header length H (2), 4 bytes unused, data length (4), width (2), height (2), flags (1:
// bit 0 transparency, bits 1-3 encoding), transparent index (1), palette entries (1, 0 = 256);
// palettised: palette (2 a colour) after the header, then a compressed block of one index byte
// a pixel; raw: 5-6-5 pixels; JPEG: the coded image. Little-endian.
// "aBST": palette offset P (2), data stream length (4), compressed length (4), blob count (2),
// 1 unused, compressed flag (1), palette entries (1); palette at P, then a 12-byte directory
// entry per blob (id, width, height, transparency flag, unused, run-list length, pixel count),
// then the data stream: per blob its run list and one index a stored pixel.
// "aGML": 10-byte big-endian records: mode, type (4 characters), item, resource id.
#include "tools/klpack/resources.h"

#include <map>

#include "core/byte_order.h"
#include "tools/klpack/compressor.h"
#include "tools/klpack/jpeg_scan.h"

namespace klpack {
namespace {

// Both header sizes are also written as the header's first field, the offset at which the palette
// or data begins, so they must equal the bytes appended before it.
constexpr size_t kPlaneHeader = 17;
constexpr size_t kBlobSetHeader = 15;

// Palette building: transparent pixels share one entry (colour 0) that no opaque pixel uses.
class Palette {
 public:
  // Indices follow the order of first appearance. A known colour succeeds even when the palette is
  // full; a new one is refused once the colours and the transparent entry make 256, so an index
  // always fits a byte.
  bool add(uint16_t colour) {
    if (index_.count(colour)) return true;
    if (colours_.size() + (transparent_ ? 1 : 0) >= 256) return false;
    index_[colour] = static_cast<uint8_t>(colours_.size());
    colours_.push_back(colour);
    return true;
  }
  bool addTransparent() {
    if (transparent_) return true;
    if (colours_.size() >= 256) return false;
    transparent_ = true;
    return true;
  }
  // Call once every colour is in: fixes the transparent entry after the opaque ones.
  uint8_t transparentIndex() const { return static_cast<uint8_t>(colours_.size()); }
  bool hasTransparent() const { return transparent_; }
  // The colour must have been added before: at() throws for an unknown one.
  uint8_t indexOf(uint16_t colour) const { return index_.at(colour); }
  size_t entries() const { return colours_.size() + (transparent_ ? 1 : 0); }
  // Writes the colours in index order, then the transparent entry, so that each position agrees
  // with indexOf and transparentIndex.
  void write(std::vector<uint8_t>& out) const {
    for (uint16_t c : colours_) KLAppendLE16(out, c);
    if (transparent_) KLAppendLE16(out, 0);
  }

 private:
  // Maps a colour to its position in colours_; add() keeps the two in step.
  std::map<uint16_t, uint8_t> index_;
  std::vector<uint16_t> colours_;
  bool transparent_ = false;
};

// With `transparentEntry` unset transparent pixels take no entry (blobs skip them by runs).
bool AddPicture(Palette& palette, const Picture& picture, bool transparentEntry, std::string* error) {
  // A failure leaves the palette partly filled; both callers then give up the whole resource.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool transparent = picture.transparentAt(x, y);
      if (transparent && !transparentEntry) continue;
      const bool ok = transparent ? palette.addTransparent() : palette.add(picture.colourAt(x, y));
      if (!ok) {
        *error = "more than 256 colours (5-6-5, counting transparency)";
        return false;
      }
    }
  }
  return true;
}

// Needs the final data length, so callers code the data first. The length covers the data alone,
// not the palette between header and data.
void PlaneHeader(std::vector<uint8_t>& out, const Picture& picture, uint32_t dataLength, uint8_t flags,
                 uint8_t transparentIndex, size_t entries) {
  KLAppendLE16(out, kPlaneHeader);
  KLAppendLE32(out, 0);
  KLAppendLE32(out, dataLength);
  KLAppendLE16(out, static_cast<uint16_t>(picture.width));
  KLAppendLE16(out, static_cast<uint16_t>(picture.height));
  out.push_back(flags);
  out.push_back(transparentIndex);
  // 256 entries wrap to 0, as the format expects.
  out.push_back(static_cast<uint8_t>(entries & 0xFF));
}

// The limit also keeps width * height within an int (32767 * 32767 = 1073676289), which
// WriteBlobSet relies on for its pixel count.
bool SizeFits(const Picture& picture, std::string* error) {
  if (picture.width < 1 || picture.height < 1 || picture.width > 32767 || picture.height > 32767) {
    *error = "picture size must be 1..32767";
    return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> WritePlane(const Picture& picture, PlaneEncoding encoding, int quality, std::string* error) {
  if (!SizeFits(picture, error)) return {};
  std::vector<uint8_t> out;
  // Moves the encoding to bits 1-3, leaving bit 0 for transparency: kPalettised (2) becomes 4, or
  // 5 with transparent pixels.
  const uint8_t encodingBits = static_cast<uint8_t>(static_cast<int>(encoding) << 1);
  if (encoding == PlaneEncoding::kRaw) {
    const size_t bytes = static_cast<size_t>(picture.width) * picture.height * 2;
    PlaneHeader(out, picture, static_cast<uint32_t>(bytes), encodingBits, 0, 0);
    for (int y = 0; y < picture.height; ++y) {
      // Alpha is not looked at: a transparent pixel is stored with whatever colour it has.
      for (int x = 0; x < picture.width; ++x) KLAppendLE16(out, picture.colourAt(x, y));
    }
    return out;
  }
  if (encoding == PlaneEncoding::kJpeg) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(picture.width) * picture.height * 3);
    // The encoder is given three bytes a pixel, so every fourth byte, the alpha, is dropped.
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
      rgb.insert(rgb.end(), picture.rgba.begin() + static_cast<long>(i),
                 picture.rgba.begin() + static_cast<long>(i + 3));
    }
    const std::vector<uint8_t> coded = EncodeCodedImage(rgb.data(), picture.width, picture.height, quality, error);
    if (coded.empty()) return {};
    PlaneHeader(out, picture, static_cast<uint32_t>(coded.size()), encodingBits, 0, 0);
    out.insert(out.end(), coded.begin(), coded.end());
    return out;
  }

  Palette palette;
  // The whole picture goes in before any index is taken, because the transparent index is the
  // number of opaque colours and would shift with each new one.
  if (!AddPicture(palette, picture, true, error)) return {};
  std::vector<uint8_t> indices;
  indices.reserve(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      indices.push_back(picture.transparentAt(x, y) ? palette.transparentIndex()
                                                    : palette.indexOf(picture.colourAt(x, y)));
    }
  }
  const std::vector<uint8_t> block = Compress(indices);
  const uint8_t flags = static_cast<uint8_t>(encodingBits | (palette.hasTransparent() ? 1 : 0));
  PlaneHeader(out, picture, static_cast<uint32_t>(block.size()), flags,
              palette.hasTransparent() ? palette.transparentIndex() : 0, palette.entries());
  palette.write(out);
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

// Keeps one current kind across rows and appends a count whenever the kind changes. Since the list
// has no kind markers, a reader knows a run's kind only from its place: even places are
// transparent, odd ones opaque.
std::vector<uint8_t> RunList(const Picture& picture, int* opaquePixels) {
  std::vector<uint8_t> runs;
  // Starting as transparent makes a picture whose first pixel is opaque begin with a 0.
  bool transparent = true;
  int count = 0;
  *opaquePixels = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool here = picture.transparentAt(x, y);
      if (here != transparent) {
        runs.push_back(static_cast<uint8_t>(count));
        transparent = here;
        count = 0;
      }
      if (!here) ++*opaquePixels;
      if (++count == 255) {
        // The 0 stands for an empty run of the other kind, so the count after it continues the
        // same kind: 300 equal pixels in a row become 255, 0, 45.
        runs.push_back(255);
        runs.push_back(0);
        count = 0;
      }
    }
    // The added 0 keeps the kind unchanged into the next row. With width 3, a row of one
    // transparent and two opaque pixels gives 1, 2, 0; a fully transparent row after it gives 0,
    // 3, 0, its first 0 closing the empty opaque run.
    runs.push_back(static_cast<uint8_t>(count));
    runs.push_back(0);
    count = 0;
  }
  return runs;
}

std::vector<uint8_t> WriteBlobSet(std::span<const BlobInput> blobs, bool compress, std::string* error) {
  if (blobs.size() > 32767) {
    *error = "too many blobs";
    return {};
  }
  // A first pass over all blobs fills the shared palette, so the second can look up every opaque
  // colour and a colour overflow is reported before anything is written.
  Palette palette;
  for (const BlobInput& blob : blobs) {
    if (!SizeFits(blob.picture, error) || !AddPicture(palette, blob.picture, false, error)) {
      return {};
    }
  }
  std::vector<uint8_t> directory;
  std::vector<uint8_t> stream;
  for (const BlobInput& blob : blobs) {
    const Picture& p = blob.picture;
    bool anyTransparent = false;
    for (int y = 0; y < p.height && !anyTransparent; ++y) {
      for (int x = 0; x < p.width && !anyTransparent; ++x) anyTransparent = p.transparentAt(x, y);
    }
    // An opaque blob keeps this count and an empty run list; otherwise RunList replaces it with
    // the opaque pixels alone.
    int stored = p.width * p.height;
    std::vector<uint8_t> runs;
    if (anyTransparent) runs = RunList(p, &stored);
    // Both counts go into 16-bit directory fields. An opaque blob of 255 x 257 (65535 pixels) just
    // fits, while 256 x 256 does not.
    if (runs.size() > 0xFFFF || stored > 0xFFFF) {
      *error = "blob " + std::to_string(blob.id) + " is too large for a blob set";
      return {};
    }
    KLAppendLE16(directory, static_cast<uint16_t>(blob.id));
    KLAppendLE16(directory, static_cast<uint16_t>(p.width));
    KLAppendLE16(directory, static_cast<uint16_t>(p.height));
    directory.push_back(anyTransparent ? 1 : 0);
    directory.push_back(0);
    KLAppendLE16(directory, static_cast<uint32_t>(runs.size()));
    KLAppendLE16(directory, static_cast<uint32_t>(stored));
    stream.insert(stream.end(), runs.begin(), runs.end());
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        // Transparent pixels are left out, so the run list is needed to put the stored ones back
        // in place.
        if (!p.transparentAt(x, y)) stream.push_back(palette.indexOf(p.colourAt(x, y)));
      }
    }
  }
  // All blobs are compressed as one stream, so a blob's data is found by adding up the lengths of
  // those before it in the unpacked stream.
  std::vector<uint8_t> data = compress ? Compress(stream) : stream;

  std::vector<uint8_t> out;
  KLAppendLE16(out, kBlobSetHeader);
  // The unpacked length comes first, then the length as stored; without compression they are
  // equal.
  KLAppendLE32(out, stream.size());
  KLAppendLE32(out, data.size());
  KLAppendLE16(out, static_cast<uint16_t>(blobs.size()));
  out.push_back(0);
  out.push_back(compress ? 1 : 0);
  out.push_back(static_cast<uint8_t>(palette.entries() & 0xFF));
  palette.write(out);
  out.insert(out.end(), directory.begin(), directory.end());
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<uint8_t> WriteModeTable(std::span<const ModeRecord> records, std::string* error) {
  std::vector<uint8_t> out;
  // One bad type discards the records already written. No records at all also give an empty
  // result, but without a message.
  for (const ModeRecord& r : records) {
    if (r.type.size() != 4) {
      *error = "resource type '" + r.type + "' is not four characters";
      return {};
    }
    KLAppendBE16(out, static_cast<uint16_t>(r.mode));
    out.insert(out.end(), r.type.begin(), r.type.end());
    KLAppendBE16(out, r.item);
    KLAppendBE16(out, r.resourceId);
  }
  return out;
}

}  // namespace klpack
