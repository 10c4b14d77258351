// Entropy decoding of the JPEG-coded images: the bare scan's Huffman codes into blocks of
// dequantised coefficients, ready for the inverse transform.
#pragma once

#include <cstddef>
#include <cstdint>

// The scan's bits, most significant first: the buffer holds `count` bits at its top. Past the
// end of the data zero bytes are supplied and counted in `padding`, so that a decode that used
// them can be refused. Plain state, started by KLJpegStartBits and moved on by the decoder.
struct KLJpegBits {
  const uint8_t* next;  // the first byte not yet wholly in the buffer
  const uint8_t* end;
  uint64_t buffer;
  int count;
  int padding;
};

// Starts reading the `size` bytes at `data`, the first block's bits first.
void KLJpegStartBits(const uint8_t* data, size_t size, KLJpegBits* bits);

// The look-up tables of one kind of block (luminance or chrominance), built once per process.
struct KLJpegLookups;

// What the blocks of one kind are decoded with: the fixed look-ups and the dequantisation
// multipliers of the fast inverse transform (KLJpegBuildMultipliers) in zig-zag order.
struct KLJpegBlockTables {
  const KLJpegLookups* lookups;
  int32_t multipliers[64];
};

// Tables for the standard luminance or chrominance codes at a quality (clamped to 1..100).
void KLJpegBuildBlockTables(int quality, bool chroma, KLJpegBlockTables* tables);

// Decodes one block: the DC difference (added to `*predictor`, which wraps at 16 bits as the
// predictor is stored) and the AC coefficients, into `block` in natural (row-major) order,
// dequantised with the transform's multipliers and kept to 16 bits (wrapping). Every entry of `block`
// is written.
//
// Returns how far the coefficients go: the zig-zag index one past the last coefficient the data
// gave, so 1 when the block holds only its DC term, and every zig-zag position from the result
// on is zero (a position before it may be zero too). Returns -1, with `block` and the reader
// left in no useful state, for a code not in its table, coefficients past the end of the block,
// or a block that used bits beyond the data. Never reads outside the data.
int KLJpegDecodeBlock(KLJpegBits* bits, const KLJpegBlockTables& tables, int16_t* predictor, int16_t block[64]);
