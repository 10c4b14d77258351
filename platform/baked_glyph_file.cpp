// Reads and writes the baked-glyph file (its layout is at the top of internal/baked_glyphs.h).
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/internal/baked_glyphs.h"

namespace plat::detail {
namespace {

// Appends numbers low byte first whatever the machine's own byte order: U16(0x1234) adds 34 12.
// Higher bits that do not fit the field are dropped, and negative values go in as their two's
// complement bits.
class Writer {
 public:
  void U8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  std::vector<uint8_t> bytes;
};

// Reads what Writer wrote. The first read past the end marks the reader as shortened and moves it
// to the end, so later numbers come back as 0 and the caller can test once after a group of reads.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // Written as a subtraction because at_ never passes the size, whereas at_ + n could wrap around
  // for a huge n.
  bool Has(size_t n) const { return bytes_.size() - at_ >= n; }
  uint32_t U8() { return Has(1) ? bytes_[at_++] : Short(); }
  uint32_t U16() {
    // The low byte is read in its own statement, as the two operands of | may be evaluated in
    // either order.
    const uint32_t lo = U8();
    return lo | (U8() << 8);
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // Takes all n bytes or none; on failure the output is untouched.
  bool Bytes(size_t n, std::vector<uint8_t>* out) {
    if (!Has(n)) {
      Short();
      return false;
    }
    out->assign(bytes_.begin() + static_cast<ptrdiff_t>(at_), bytes_.begin() + static_cast<ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  bool shortened() const { return short_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  uint32_t Short() {
    short_ = true;
    at_ = bytes_.size();
    return 0;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool short_ = false;
};

constexpr char kMagic[4] = {'V', 'G', 'L', 'Y'};

}  // namespace

// Writes the lists in the order given, without checking it. DecodeBakedGlyphs refuses a face whose
// lists are not sorted or whose first glyph is not index 0, so the caller has to supply them that
// way.
std::vector<uint8_t> EncodeBakedGlyphs(const std::vector<BakedFace>& faces) {
  Writer w;
  for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
  w.U32(kBakedGlyphsVersion);
  w.U32(static_cast<uint32_t>(faces.size()));
  for (const BakedFace& f : faces) {
    w.U16(f.cellHeight);
    w.U8(f.bold);
    w.U8(f.italic);
    w.U16(static_cast<uint16_t>(f.top));
    w.U16(static_cast<uint16_t>(f.ascent));
    w.U16(static_cast<uint16_t>(f.descent));
    w.U8(f.kerning);
    w.U8(0);
    w.U32(static_cast<uint32_t>(f.characters.size()));
    w.U32(static_cast<uint32_t>(f.glyphs.size()));
    w.U32(static_cast<uint32_t>(f.kernings.size()));
    for (const BakedCharacter& c : f.characters) {
      w.U32(c.codePoint);
      w.U32(c.index);
    }
    for (const BakedGlyph& g : f.glyphs) {
      w.U32(g.index);
      w.U8(g.drawn);
      w.U8(0);
      w.U32(static_cast<uint32_t>(g.advance));
      w.U16(static_cast<uint16_t>(g.left));
      w.U16(static_cast<uint16_t>(g.top));
      w.U16(g.width);
      w.U16(g.rows);
      // No length is stored: the reader takes width times rows bytes, so coverage must hold
      // exactly that many or everything after it shifts.
      w.bytes.insert(w.bytes.end(), g.coverage.begin(), g.coverage.end());
    }
    for (const BakedKerning& k : f.kernings) {
      w.U32(k.left);
      w.U32(k.right);
      w.U32(static_cast<uint32_t>(k.delta));
    }
  }
  // A member is not moved out by a plain return, so without std::move the whole file would be
  // copied.
  return std::move(w.bytes);
}

// Sets *faces only on success and *why only on failure, so a damaged file leaves the caller's
// faces as they were.
bool DecodeBakedGlyphs(std::span<const uint8_t> bytes, std::vector<BakedFace>* faces, std::string* why) {
  Reader r(bytes);
  for (char c : kMagic) {
    if (r.U8() != static_cast<uint8_t>(c)) {
      *why = "not a baked-glyph file";
      return false;
    }
  }
  if (const uint32_t version = r.U32(); version != kBakedGlyphsVersion) {
    *why = "version " + std::to_string(version) + ", not " + std::to_string(kBakedGlyphsVersion);
    return false;
  }
  const uint32_t count = r.U32();
  std::vector<BakedFace> out;
  // Each count is checked against the bytes left before anything is reserved for it.
  for (uint32_t i = 0; i < count && !r.shortened(); ++i) {
    BakedFace f;
    f.cellHeight = static_cast<uint16_t>(r.U16());
    f.bold = r.U8() != 0;
    f.italic = r.U8() != 0;
    f.top = r.I16();
    f.ascent = r.I16();
    f.descent = r.I16();
    f.kerning = r.U8() != 0;
    r.U8();
    const uint32_t characters = r.U32(), glyphs = r.U32(), kernings = r.U32();
    // 8, 18 and 12 are the bytes of one entry, for a glyph without its coverage. The lists are
    // tested singly, so together they may still run short; the reader's flag catches that. Leaving
    // here makes out smaller than count, which is reported below as an early end.
    if (!r.Has(static_cast<size_t>(characters) * 8) || !r.Has(static_cast<size_t>(glyphs) * 18) ||
        !r.Has(static_cast<size_t>(kernings) * 12))
      break;
    for (uint32_t k = 0; k < characters; ++k) {
      const uint32_t cp = r.U32();
      f.characters.push_back({cp, r.U32()});
    }
    for (uint32_t k = 0; k < glyphs && !r.shortened(); ++k) {
      BakedGlyph g;
      g.index = r.U32();
      g.drawn = r.U8() != 0;
      r.U8();
      g.advance = r.I32();
      g.left = r.I16();
      g.top = r.I16();
      g.width = static_cast<uint16_t>(r.U16());
      g.rows = static_cast<uint16_t>(r.U16());
      // The result need not be tested: a failure sets the reader's flag, which ends the loops and
      // fails the decoding.
      r.Bytes(static_cast<size_t>(g.width) * g.rows, &g.coverage);
      f.glyphs.push_back(std::move(g));
    }
    for (uint32_t k = 0; k < kernings && !r.shortened(); ++k) {
      const uint32_t left = r.U32(), right = r.U32();
      f.kernings.push_back({left, right, r.I32()});
    }
    const auto byPoint = [](const BakedCharacter& a, const BakedCharacter& b) { return a.codePoint < b.codePoint; };
    const auto byIndex = [](const BakedGlyph& a, const BakedGlyph& b) { return a.index < b.index; };
    const auto byPair = [](const BakedKerning& a, const BakedKerning& b) {
      return a.left != b.left ? a.left < b.left : a.right < b.right;
    };
    // The text back-end finds entries by binary search, which needs this order, and falls back on
    // the first glyph, which therefore has to exist and be index 0. Equal neighbours pass the
    // test.
    if (!std::is_sorted(f.characters.begin(), f.characters.end(), byPoint) ||
        !std::is_sorted(f.glyphs.begin(), f.glyphs.end(), byIndex) ||
        !std::is_sorted(f.kernings.begin(), f.kernings.end(), byPair) || f.glyphs.empty() || f.glyphs[0].index != 0) {
      *why = "face " + std::to_string(i) + " is not in order";
      return false;
    }
    out.push_back(std::move(f));
  }
  // Tested before atEnd, because a shortened reader also stands at the end.
  if (r.shortened() || out.size() != count) {
    *why = "the file ends early";
    return false;
  }
  if (!r.atEnd()) {
    *why = "bytes follow the last face";
    return false;
  }
  *faces = std::move(out);
  return true;
}

}  // namespace plat::detail
