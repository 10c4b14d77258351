// klpack's compressor: writes the engine's compressed blocks (action, parameter and literal
// streams) with literal runs, byte repeats and back-references.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace klpack {

// The compressed block of `input` (at most 4 GiB - 1 bytes).
std::vector<uint8_t> Compress(std::span<const uint8_t> input);

}  // namespace klpack
