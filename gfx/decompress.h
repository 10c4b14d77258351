// The general-purpose decompressor of palettised planes and blob sets.
#pragma once

#include <cstdint>
#include <span>

// The fixed part of a compressed block's header: the action stream starts at the header
// length stored at offset 1, which must be at least this.
inline constexpr size_t kKLCompressedHeaderSize = 28;

// The output length a compressed block declares, or -1 when the block is too short to hold
// a header.
int64_t KLDecompressedLength(std::span<const uint8_t> block);

// Decompresses `block` into `output`, which must hold the declared output length. Returns that
// length, or a negative status (-1) when the block is malformed: its streams do not fit the
// block, an action wants more stream bytes than there are, a copy reaches outside the output
// written so far, or the output would exceed the declared length or the buffer. On failure the
// contents of `output` are unspecified.
int64_t KLDecompress(std::span<const uint8_t> block, std::span<uint8_t> output);
