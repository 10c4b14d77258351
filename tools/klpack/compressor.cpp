// klpack's compressor: greedy matching over hash chains of 3-byte prefixes.
//
// What a back-reference can reach decides its form:
//   distance d <= 255, length <= d:          action c = length, parameter d         (2 bytes)
//   256 <= d <= 507, length <= 510 - d:      action c = 511 - d, parameter length   (2 bytes)
//   source offset < 65536, any distance:     action 2, t (or 0 and a 16-bit length),
//                                            parameters offset high, low            (4 or 6)
// Repeats of one byte cost 4 bytes (1, 0, m and the byte); literals 1 byte each plus 1 for a
// single one or 2 for up to 255 in a row.
#include "tools/klpack/compressor.h"

#include <algorithm>
#include <cstring>

#include "core/byte_order.h"

namespace klpack {
namespace {

constexpr size_t kHeaderSize = 28;
constexpr int kHashBits = 15;
constexpr size_t kNone = SIZE_MAX;
constexpr int kChainDepth = 48;
constexpr size_t kAbsoluteLimit = 65536;  // source offsets of the absolute form
constexpr size_t kMaxLength = 65535;

uint32_t Hash(const uint8_t* p) {
  const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
  return (v * 2654435761u) >> (32 - kHashBits);
}

struct Choice {
  enum Kind { kLiteral, kRepeat, kNear, kFar, kAbsolute } kind = kLiteral;
  size_t length = 1;
  size_t source = 0;  // the source offset (copies) or distance (near and far)
  long gain = 0;      // bytes saved against literals
};

class Encoder {
 public:
  explicit Encoder(std::span<const uint8_t> input)
      : in_(input), head_(1u << kHashBits, kNone), lowHead_(1u << kHashBits, kNone), prev_(input.size(), kNone) {}

  std::vector<uint8_t> run() {
    size_t p = 0;
    while (p < in_.size()) {
      const Choice c = choose(p);
      if (c.kind == Choice::kLiteral) {
        pending_.push_back(in_[p]);
        insert(p);
        ++p;
        continue;
      }
      flushLiterals();
      emit(c, p);
      for (size_t i = 0; i < c.length; ++i) insert(p + i);
      p += c.length;
    }
    flushLiterals();

    std::vector<uint8_t> block(kHeaderSize + actions_.size() + parameters_.size() + literals_.size(), 0);
    block[1] = static_cast<uint8_t>(kHeaderSize);
    KLWriteLE32(block.data() + 8, in_.size());
    KLWriteLE32(block.data() + 12, actions_.size());
    KLWriteLE32(block.data() + 16, parameters_.size());
    KLWriteLE32(block.data() + 20, literals_.size());
    auto at = block.begin() + static_cast<long>(kHeaderSize);
    at = std::copy(actions_.begin(), actions_.end(), at);
    at = std::copy(parameters_.begin(), parameters_.end(), at);
    std::copy(literals_.begin(), literals_.end(), at);
    return block;
  }

 private:
  void insert(size_t p) {
    if (p + 3 > in_.size()) return;
    const uint32_t h = Hash(&in_[p]);
    prev_[p] = head_[h];
    head_[h] = p;
    if (p < kAbsoluteLimit) lowHead_[h] = p;
  }

  size_t matchLength(size_t source, size_t p) const {
    const size_t limit = std::min(kMaxLength, in_.size() - p);
    size_t n = 0;
    while (n < limit && in_[source + n] == in_[p + n]) ++n;
    return n;
  }

  // The best way to code what follows p.
  Choice choose(size_t p) const {
    Choice best;
    size_t repeat = 1;
    while (repeat < 255 && p + repeat < in_.size() && in_[p + repeat] == in_[p]) ++repeat;
    if (repeat >= 4) best = {Choice::kRepeat, repeat, 0, static_cast<long>(repeat) - 4};
    if (p + 3 > in_.size()) return best;

    auto consider = [&](size_t source) {
      const size_t length = matchLength(source, p);
      if (length < 3) return;
      const size_t distance = p - source;
      auto offer = [&](Choice::Kind kind, size_t n, size_t where, long cost) {
        const long gain = static_cast<long>(n) - cost;
        if (n >= 3 && (gain > best.gain || (gain == best.gain && n > best.length))) {
          best = {kind, n, where, gain};
        }
      };
      if (distance <= 255) offer(Choice::kNear, std::min({length, distance, size_t{255}}), distance, 2);
      if (distance >= 256 && distance <= 507) {
        offer(Choice::kFar, std::min(length, 510 - distance), distance, 2);
      }
      if (source < kAbsoluteLimit) offer(Choice::kAbsolute, length, source, length <= 255 ? 4 : 6);
    };

    const uint32_t h = Hash(&in_[p]);
    int depth = 0;
    size_t s = head_[h];
    for (; s != kNone && depth < kChainDepth; s = prev_[s], ++depth) {
      if (p - s > 507) break;
      consider(s);
    }
    // Older sources are reachable only through the absolute form.
    s = lowHead_[h];
    while (s != kNone && p - s <= 507) s = prev_[s];  // near ones were looked at above
    for (depth = 0; s != kNone && depth < kChainDepth; s = prev_[s], ++depth) consider(s);
    return best;
  }

  void emit(const Choice& c, size_t p) {
    switch (c.kind) {
      case Choice::kRepeat:
        actions_.insert(actions_.end(), {1, 0, static_cast<uint8_t>(c.length)});
        literals_.push_back(in_[p]);
        break;
      case Choice::kNear:
        actions_.push_back(static_cast<uint8_t>(c.length));
        parameters_.push_back(static_cast<uint8_t>(c.source));
        break;
      case Choice::kFar:
        actions_.push_back(static_cast<uint8_t>(511 - c.source));
        parameters_.push_back(static_cast<uint8_t>(c.length));
        break;
      case Choice::kAbsolute:
        if (c.length <= 255) {
          actions_.insert(actions_.end(), {2, static_cast<uint8_t>(c.length)});
        } else {
          actions_.insert(actions_.end(),
                          {2, 0, static_cast<uint8_t>(c.length >> 8), static_cast<uint8_t>(c.length & 0xFF)});
        }
        parameters_.insert(parameters_.end(),
                           {static_cast<uint8_t>(c.source >> 8), static_cast<uint8_t>(c.source & 0xFF)});
        break;
      case Choice::kLiteral: break;
    }
  }

  void flushLiterals() {
    size_t i = 0;
    while (i < pending_.size()) {
      const size_t n = std::min<size_t>(255, pending_.size() - i);
      if (n >= 3) {
        actions_.insert(actions_.end(), {1, static_cast<uint8_t>(n)});
      } else {
        actions_.insert(actions_.end(), n, 0);
      }
      literals_.insert(literals_.end(), pending_.begin() + static_cast<long>(i),
                       pending_.begin() + static_cast<long>(i + n));
      i += n;
    }
    pending_.clear();
  }

  std::span<const uint8_t> in_;
  std::vector<size_t> head_;
  std::vector<size_t> lowHead_;
  std::vector<size_t> prev_;
  std::vector<uint8_t> pending_;
  std::vector<uint8_t> actions_;
  std::vector<uint8_t> parameters_;
  std::vector<uint8_t> literals_;
};

}  // namespace

std::vector<uint8_t> Compress(std::span<const uint8_t> input) { return Encoder(input).run(); }

}  // namespace klpack
