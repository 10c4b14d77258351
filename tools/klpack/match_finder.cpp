// klpack's match finder. Near and far copies: walking backwards through the input, one counter
// per distance holds how many bytes from here on equal those that distance back (so every
// distance of the short forms is tried at every position). Absolute copies: the longest earlier
// match among the sources the form reaches, from the suffix array's nearest such neighbours.
#include "tools/klpack/match_finder.h"

#include <algorithm>
#include <array>

#include "tools/klpack/suffix_array.h"

namespace klpack {
namespace {

// The distances the counters follow: a power of two past kFarDistanceMax, so that the loops over
// them have a fixed length the compiler can vectorise.
constexpr size_t kDistances = 512;
static_assert(kDistances > kFarDistanceMax && kNearDistanceMax < kDistances / 2 && kFarDistanceMin == kDistances / 2);

// The longest copy each distance allows: near copies no longer than their distance, far ones no
// longer than 510 - distance (8-bit lengths either way); distances 0..2 have no short form.
constexpr std::array<uint8_t, kDistances> LengthCaps() {
  std::array<uint8_t, kDistances> caps{};
  for (size_t d = 3; d <= kNearDistanceMax; ++d) caps[d] = static_cast<uint8_t>(d);
  for (size_t d = kFarDistanceMin; d <= kFarDistanceMax; ++d) caps[d] = static_cast<uint8_t>(510 - d);
  return caps;
}
constexpr std::array<uint8_t, kDistances> kLengthCaps = LengthCaps();

// The longest copy of the distances [From, From + Count). Plain comparisons, not std::min and
// std::max (which return references), let the compiler vectorise the loop at -O2.
template <size_t From, size_t Count>
uint8_t LongestOf(const std::array<uint8_t, kDistances>& equal) {
  uint8_t most = 0;
  for (size_t d = From; d < From + Count; ++d) {
    const uint8_t length = equal[d] < kLengthCaps[d] ? equal[d] : kLengthCaps[d];
    most = most > length ? most : length;
  }
  return most;
}

// One position back: each distance's count grows by one where the byte that far back equals
// this one, else starts again at 0 (the pointers do not alias, so the loop vectorises).
void CountOn(uint8_t* __restrict equal, const uint8_t* __restrict back, uint8_t x) {
  for (size_t d = 0; d < kDistances; ++d) {
    const uint8_t more = static_cast<uint8_t>(equal[d] + (equal[d] < 255 ? 1 : 0));
    equal[d] = back[d] == x ? more : 0;
  }
}

void FindShortForms(std::span<const uint8_t> input, std::vector<MatchesAt>& matches) {
  const size_t n = input.size();
  // back[d] is the byte d before the current position: the input reversed, padded so that the
  // fixed-length loop may read past its start (what it finds there is cleared).
  std::vector<uint8_t> reversed(n + kDistances, 0);
  std::reverse_copy(input.begin(), input.end(), reversed.begin());
  // equal[d]: how many bytes from the current position on equal those d bytes back, at most 255.
  std::array<uint8_t, kDistances> equal{};
  uint8_t repeat = 0;
  for (size_t p = n; p-- > 0;) {
    const uint8_t x = input[p];
    const uint8_t* back = reversed.data() + (n - 1 - p);
    CountOn(equal.data(), back, x);
    for (size_t d = p + 1; d < kDistances; ++d) equal[d] = 0;  // before the start

    repeat = p + 1 < n && input[p + 1] == x ? static_cast<uint8_t>(repeat + (repeat < 255 ? 1 : 0)) : 1;
    MatchesAt& m = matches[p];
    m.repeat = repeat;
    m.nearLength = LongestOf<0, kDistances / 2>(equal);
    m.farLength = LongestOf<kDistances / 2, kDistances / 2>(equal);
  }
}

// For each position p, the longest match with a source below min(p, kAbsoluteSourceLimit). The
// nearest such sources on either side in suffix order share the longest prefix with p; a source
// candidate pushed on the stack hides the farther ones with higher offsets, which any later
// position that could use them can use it instead.
void FindAbsolute(std::span<const uint8_t> input, std::vector<MatchesAt>& matches) {
  const size_t n = input.size();
  if (n < 2) return;
  const std::vector<uint32_t> order = SuffixArray(input);
  const std::vector<uint32_t> lcp = CommonPrefixLengths(input, order);

  auto offer = [&](size_t p, size_t source, size_t length) {
    length = std::min(length, kAbsoluteLengthMax);
    MatchesAt& m = matches[p];
    if (length > m.absoluteLength) {
      m.absoluteLength = static_cast<uint32_t>(length);
      m.absoluteSource = static_cast<uint16_t>(source);
    }
  };
  struct Candidate {
    size_t rank;
    uint32_t link;  // the shortest common prefix between it and the candidate below it
  };
  std::vector<Candidate> stack;
  // One sweep through the suffix order from `first`; linkOf(i) is the common prefix of rank i and
  // the rank the sweep came from.
  auto sweep = [&](size_t first, ptrdiff_t direction, auto linkOf) {
    stack.clear();
    uint32_t shared = UINT32_MAX;  // the shortest common prefix from the stack's top to here
    for (size_t i = first, k = 0; k < n; ++k, i = static_cast<size_t>(static_cast<ptrdiff_t>(i) + direction)) {
      if (k > 0) shared = std::min(shared, linkOf(i));
      const size_t p = order[i];
      if (p < kAbsoluteSourceLimit) {
        while (!stack.empty() && order[stack.back().rank] > p) {
          shared = std::min(shared, stack.back().link);
          stack.pop_back();
        }
      }
      if (!stack.empty()) offer(p, order[stack.back().rank], shared);
      if (p < kAbsoluteSourceLimit) {
        stack.push_back({i, shared});
        shared = UINT32_MAX;
      }
    }
  };
  sweep(0, 1, [&](size_t i) { return lcp[i]; });
  sweep(n - 1, -1, [&](size_t i) { return lcp[i + 1]; });
}

}  // namespace

// The first distance in [least, most] from which `length` bytes at p can be copied.
size_t DistanceIn(std::span<const uint8_t> input, size_t p, size_t length, size_t least, size_t most) {
  const uint8_t* here = input.data() + p;
  for (size_t d = least; d <= std::min(most, p); ++d) {
    if (std::equal(here, here + length, here - d)) return d;
  }
  return 0;
}

size_t NearDistance(std::span<const uint8_t> input, size_t p, size_t length) {
  return DistanceIn(input, p, length, std::max<size_t>(length, 3), kNearDistanceMax);
}

size_t FarDistance(std::span<const uint8_t> input, size_t p, size_t length) {
  return DistanceIn(input, p, length, kFarDistanceMin, 510 - length);
}

std::vector<MatchesAt> FindMatches(std::span<const uint8_t> input) {
  std::vector<MatchesAt> matches(input.size());
  FindShortForms(input, matches);
  FindAbsolute(input, matches);
  return matches;
}

}  // namespace klpack
