// klpack's match finder: for every position, the longest copy each form of back-reference of the
// engine's blocks can make there, and the run of one byte that starts there.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace klpack {

// How far each form reaches (see gfx/decompress.cpp for the actions).
constexpr size_t kNearDistanceMax = 255;  // near: distance 3..255, length 3..distance
constexpr size_t kFarDistanceMin = 256;   // far: distance 256..508, length up to 510 - distance
constexpr size_t kFarDistanceMax = 508;
constexpr size_t kAbsoluteSourceLimit = 65536;  // absolute: any source offset below this
constexpr size_t kAbsoluteLengthMax = 65535;
constexpr size_t kShortLengthMax = 255;  // the 8-bit lengths of runs, repeats and short copies

// What can be coded at one position. A form can copy every length from its least up to the
// length given here (lengths below a form's least mean the form cannot be used).
struct MatchesAt {
  uint8_t repeat = 0;      // bytes equal to this one from here, at most 255 (this one counted)
  uint8_t nearLength = 0;  // the longest near copy
  uint8_t farLength = 0;   // the longest far copy
  uint16_t absoluteSource = 0;
  uint32_t absoluteLength = 0;  // the longest absolute copy (at most 65535), from absoluteSource
};

// The matches at every position of `input` (fewer than 2^32 bytes), each the longest its form
// allows: an exhaustive search, not a heuristic one.
std::vector<MatchesAt> FindMatches(std::span<const uint8_t> input);

// The nearest distance from which a near (far) copy of `length` bytes at `p` can be made, which
// FindMatches found possible.
size_t NearDistance(std::span<const uint8_t> input, size_t p, size_t length);
size_t FarDistance(std::span<const uint8_t> input, size_t p, size_t length);

}  // namespace klpack
