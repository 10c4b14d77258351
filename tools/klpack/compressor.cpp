// klpack's compressor: an optimal parse. Every way to code the input is a path of actions from
// its start to its end, each action costing its bytes in the three streams; the cheapest path is
// found position by position, and among paths of the same size the one with fewer actions (the
// decoder's speed falls with their number).
//
// The actions and their costs in bytes (gfx/decompress.cpp decodes them):
//   one literal                                    0, the literal                  2
//   3..255 literals                                1 n, the literals               n + 2
//   4..255 repeats of one byte                     1 0 m, the byte                 4
//   near copy, distance d <= 255, length 3..d      length, parameter d             2
//   far copy, distance 256..508, length 1..510-d   511 - d, parameter length       2
//   absolute copy from a source offset < 65536     2 t, parameters offset          4
//                                                  (2 0 and a 16-bit length:       6)
// The match finder gives, for each position, the longest copy of each form; a form can copy any
// shorter length from the same place at the same cost, so an action of a form reaches a range of
// positions. Those ranges are kept in a heap by the price they offer.
#include "tools/klpack/compressor.h"

#include <algorithm>
#include <deque>
#include <queue>

#include "core/byte_order.h"
#include "tools/klpack/match_finder.h"

namespace klpack {
namespace {

constexpr size_t kHeaderSize = 28;

// A price: bytes in the high half, actions in the low half, so that comparing prices compares
// bytes first and then the number of actions.
using Price = uint64_t;
constexpr Price Cost(uint64_t bytes) { return (bytes << 32) | 1; }
constexpr Price kUnreached = UINT64_MAX;

enum class Form : uint8_t { kLiteral, kLiterals, kRepeat, kNear, kFar, kAbsolute, kAbsoluteLong };

// How the cheapest path reaches a position: the form of its last action and where it starts.
struct Step {
  Form form = Form::kLiteral;
  uint32_t from = 0;
};

// A copy or repeat from `from` that can end anywhere from its form's least length up to `last`,
// all at one price.
struct Reach {
  Price price;
  uint32_t last;
  uint32_t from;
  Form form;
  bool operator>(const Reach& other) const { return price > other.price; }
};

// The forms that reach a range of positions. A far copy of one byte costs what a literal does,
// so far copies start at two.
struct FormRange {
  Form form;
  size_t least;  // the shortest length the form codes
  uint64_t bytes;
};
constexpr FormRange kRanges[] = {
    {Form::kNear, 3, 2},           {Form::kFar, 2, 2},    {Form::kAbsolute, 3, 4},
    {Form::kAbsoluteLong, 256, 6}, {Form::kRepeat, 4, 4},
};

// The longest length a form offers from p; a range that a form as cheap from p covers as well is
// left out (0), which keeps the heap small without changing any price.
size_t LongestAt(Form form, const MatchesAt& m) {
  const size_t nearOrFar = std::max(m.nearLength, m.farLength);
  const size_t absolute = std::min<size_t>(m.absoluteLength, kShortLengthMax);
  switch (form) {
    case Form::kNear: return m.farLength > m.nearLength ? 0 : m.nearLength;
    case Form::kFar: return m.nearLength >= m.farLength ? std::min<size_t>(m.farLength, 2) : m.farLength;
    case Form::kAbsolute: return nearOrFar >= absolute ? 0 : absolute;
    case Form::kAbsoluteLong: return m.absoluteLength;
    case Form::kRepeat: return std::max(nearOrFar, absolute) >= m.repeat ? 0 : m.repeat;
    default: return 0;
  }
}

// The cheapest path to every position; steps[q] is the last action of the path to q.
std::vector<Step> CheapestPath(std::span<const uint8_t> input, const std::vector<MatchesAt>& matches) {
  const size_t n = input.size();
  std::vector<Price> price(n + 1, kUnreached);
  std::vector<Step> steps(n + 1);
  price[0] = 0;
  std::priority_queue<Reach, std::vector<Reach>, std::greater<>> reaches;
  // Starts of a literal run ending here, cheapest first: a run of 3..255 literals from i to q
  // costs q - i + 2 bytes, so starts compare by price[i] - i (kept as price[i] + (n - i) bytes).
  std::deque<size_t> runStarts;
  auto runKey = [&](size_t i) { return price[i] + (static_cast<Price>(n - i) << 32); };

  for (size_t q = 1; q <= n; ++q) {
    // Forms whose shortest action from some p ends here become usable.
    for (const FormRange& r : kRanges) {
      if (q < r.least) continue;
      const size_t p = q - r.least;
      const size_t longest = LongestAt(r.form, matches[p]);
      if (longest >= r.least) {
        reaches.push({price[p] + Cost(r.bytes), static_cast<uint32_t>(p + longest), static_cast<uint32_t>(p), r.form});
      }
    }
    if (q >= 3) {
      const size_t i = q - 3;
      while (!runStarts.empty() && runKey(runStarts.back()) >= runKey(i)) runStarts.pop_back();
      runStarts.push_back(i);
    }
    while (!runStarts.empty() && runStarts.front() + kShortLengthMax < q) runStarts.pop_front();
    while (!reaches.empty() && reaches.top().last < q) reaches.pop();

    Price best = price[q - 1] + Cost(2);
    Step step{Form::kLiteral, static_cast<uint32_t>(q - 1)};
    if (!runStarts.empty()) {
      const size_t i = runStarts.front();
      const Price run = price[i] + Cost(q - i + 2);
      if (run < best) {
        best = run;
        step = {Form::kLiterals, static_cast<uint32_t>(i)};
      }
    }
    if (!reaches.empty() && reaches.top().price < best) {
      best = reaches.top().price;
      step = {reaches.top().form, reaches.top().from};
    }
    price[q] = best;
    steps[q] = step;
  }
  return steps;
}

struct Streams {
  std::vector<uint8_t> actions;
  std::vector<uint8_t> parameters;
  std::vector<uint8_t> literals;
};

void Emit(Streams& s, std::span<const uint8_t> input, const MatchesAt& m, Step step, size_t length) {
  const size_t p = step.from;
  auto byte = [](size_t v) { return static_cast<uint8_t>(v); };
  switch (step.form) {
    case Form::kLiteral:
      s.actions.push_back(0);
      s.literals.push_back(input[p]);
      break;
    case Form::kLiterals:
      s.actions.insert(s.actions.end(), {1, byte(length)});
      s.literals.insert(s.literals.end(), input.begin() + static_cast<std::ptrdiff_t>(p),
                        input.begin() + static_cast<std::ptrdiff_t>(p + length));
      break;
    case Form::kRepeat:
      s.actions.insert(s.actions.end(), {1, 0, byte(length)});
      s.literals.push_back(input[p]);
      break;
    case Form::kNear:
      s.actions.push_back(byte(length));
      s.parameters.push_back(byte(NearDistance(input, p, length)));
      break;
    case Form::kFar:
      s.actions.push_back(byte(511 - FarDistance(input, p, length)));
      s.parameters.push_back(byte(length));
      break;
    case Form::kAbsolute:
    case Form::kAbsoluteLong:
      if (length <= kShortLengthMax) {
        s.actions.insert(s.actions.end(), {2, byte(length)});
      } else {
        s.actions.insert(s.actions.end(), {2, 0, byte(length >> 8), byte(length)});
      }
      s.parameters.insert(s.parameters.end(), {byte(m.absoluteSource >> 8), byte(m.absoluteSource)});
      break;
  }
}

}  // namespace

std::vector<uint8_t> Compress(std::span<const uint8_t> input) {
  const std::vector<MatchesAt> matches = FindMatches(input);
  const std::vector<Step> steps = CheapestPath(input, matches);
  std::vector<size_t> ends;  // where each action of the path ends, last first
  for (size_t q = input.size(); q > 0; q = steps[q].from) ends.push_back(q);

  Streams s;
  for (size_t k = ends.size(); k-- > 0;) {
    const Step step = steps[ends[k]];
    Emit(s, input, matches[step.from], step, ends[k] - step.from);
  }

  std::vector<uint8_t> block(kHeaderSize + s.actions.size() + s.parameters.size() + s.literals.size(), 0);
  block[1] = static_cast<uint8_t>(kHeaderSize);
  KLWriteLE32(block.data() + 8, input.size());
  KLWriteLE32(block.data() + 12, s.actions.size());
  KLWriteLE32(block.data() + 16, s.parameters.size());
  KLWriteLE32(block.data() + 20, s.literals.size());
  auto at = block.begin() + static_cast<std::ptrdiff_t>(kHeaderSize);
  at = std::copy(s.actions.begin(), s.actions.end(), at);
  at = std::copy(s.parameters.begin(), s.parameters.end(), at);
  std::copy(s.literals.begin(), s.literals.end(), at);
  return block;
}

}  // namespace klpack
