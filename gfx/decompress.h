// The general-purpose decompressor of palettised planes and blob sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A block's header holds its lengths (see decompress.cpp); the action stream starts at the
// header length stored in byte 1, whatever size the compressor chose.

// The output length a compressed block declares, or -1 when the block is too short to hold
// a header.
int64_t KLDecompressedLength(std::span<const uint8_t> block);

// The most output the block's action stream can make (a long copy, four action bytes, writes at
// most 65535 bytes), or -1 when the block is too short for its lengths or its streams do not
// fit it. A declared length above it cannot be met, so nothing need be allocated for it.
int64_t KLDecompressedLengthLimit(std::span<const uint8_t> block);

// Decompresses `block` into `output`, which must hold the declared output length. Returns that
// length, or -1 when the block is malformed: its streams do not fit the block, an action wants
// more stream bytes than there are, a copy reads output not yet written, or the actions write
// more or fewer bytes than the declared length (or than the buffer holds). On failure the
// contents of `output` are left undefined.
int64_t KLDecompress(std::span<const uint8_t> block, std::span<uint8_t> output);

// The same decoding by the careful step alone, which checks every byte it reads and copies byte
// by byte: what the tests hold KLDecompress's fast loop against.
int64_t KLDecompressCarefully(std::span<const uint8_t> block, std::span<uint8_t> output);
