// klpack's suffix array by prefix doubling (each round sorts by pairs of ranks with two counting
// sorts, so runs and repeats cost no more than other data) and the common prefixes of neighbours.
#include "tools/klpack/suffix_array.h"

#include <algorithm>

namespace klpack {

std::vector<uint32_t> SuffixArray(std::span<const uint8_t> text) {
  const size_t n = text.size();
  std::vector<uint32_t> order(n);
  if (n == 0) return order;
  std::vector<uint32_t> rank(n);
  std::vector<uint32_t> scratch(n);
  std::vector<uint32_t> count(std::max<size_t>(n, 256) + 1);

  // Round 0: suffixes sorted and ranked by their first byte.
  for (size_t i = 0; i < n; ++i) ++count[text[i]];
  for (size_t v = 1; v < 256; ++v) count[v] += count[v - 1];
  for (size_t i = n; i-- > 0;) order[--count[text[i]]] = static_cast<uint32_t>(i);
  size_t classes = 1;
  rank[order[0]] = 0;
  for (size_t j = 1; j < n; ++j) {
    if (text[order[j]] != text[order[j - 1]]) ++classes;
    rank[order[j]] = static_cast<uint32_t>(classes - 1);
  }

  // Round k: sorted by the first 2k bytes, from the ranks of the first k bytes at i and i + k.
  for (size_t k = 1; classes < n; k *= 2) {
    // By the second rank: suffixes with nothing k bytes on come first, then in the last order.
    size_t next = 0;
    for (size_t i = n - std::min(k, n); i < n; ++i) scratch[next++] = static_cast<uint32_t>(i);
    for (size_t j = 0; j < n; ++j) {
      if (order[j] >= k) scratch[next++] = static_cast<uint32_t>(order[j] - k);
    }
    // Then stably by the first rank.
    std::fill(count.begin(), count.begin() + static_cast<std::ptrdiff_t>(classes), 0);
    for (size_t i = 0; i < n; ++i) ++count[rank[i]];
    for (size_t c = 1; c < classes; ++c) count[c] += count[c - 1];
    for (size_t j = n; j-- > 0;) order[--count[rank[scratch[j]]]] = scratch[j];

    auto second = [&](size_t i) { return i + k < n ? static_cast<int64_t>(rank[i + k]) : -1; };
    scratch[order[0]] = 0;
    classes = 1;
    for (size_t j = 1; j < n; ++j) {
      const size_t a = order[j - 1];
      const size_t b = order[j];
      if (rank[a] != rank[b] || second(a) != second(b)) ++classes;
      scratch[b] = static_cast<uint32_t>(classes - 1);
    }
    rank.swap(scratch);
  }
  return order;
}

std::vector<uint32_t> CommonPrefixLengths(std::span<const uint8_t> text, std::span<const uint32_t> order) {
  const size_t n = text.size();
  std::vector<uint32_t> rank(n);
  for (size_t j = 0; j < n; ++j) rank[order[j]] = static_cast<uint32_t>(j);
  std::vector<uint32_t> lcp(n, 0);
  // Kasai's walk: the prefix shared at i + 1 is at most one shorter than at i.
  size_t h = 0;
  for (size_t i = 0; i < n; ++i) {
    if (rank[i] == 0) {
      h = 0;
      continue;
    }
    const size_t j = order[rank[i] - 1];
    while (i + h < n && j + h < n && text[i + h] == text[j + h]) ++h;
    lcp[rank[i]] = static_cast<uint32_t>(h);
    if (h > 0) --h;
  }
  return lcp;
}

}  // namespace klpack
