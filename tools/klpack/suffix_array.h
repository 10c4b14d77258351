// klpack's suffix array and longest-common-prefix table, from which the compressor finds the
// longest earlier match of every position.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace klpack {

// The start positions of the suffixes of `text` in lexical order (a suffix that is a prefix of
// another comes first). `text` holds fewer than 2^32 bytes.
std::vector<uint32_t> SuffixArray(std::span<const uint8_t> text);

// lcp[i] is the length of the common prefix of the suffixes at order[i - 1] and order[i];
// lcp[0] is 0.
std::vector<uint32_t> CommonPrefixLengths(std::span<const uint8_t> text, std::span<const uint32_t> order);

}  // namespace klpack
