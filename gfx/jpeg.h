// Decoder of JPEG-coded plane images: a bare baseline 4:2:0 scan behind a 6-byte header,
// coded with the standard example tables scaled by a quality value.
#pragma once

#include <cstdint>
#include <span>

#include "core/kl_types.h"

struct KLJpegHeader {
  uint16_t width;
  uint16_t height;
  int quality;  // as stored; the decoder clamps it to 1..100
};

inline constexpr size_t kKLJpegHeaderSize = 6;

// Reads the 6-byte header; false when the data is shorter than that.
bool KLReadJpegHeader(std::span<const uint8_t> coded, KLJpegHeader* header);

// The least coded size (header included) that can hold a scan of width x height: with the
// standard tables every unit takes at least 32 bits (four luminance blocks of a 2-bit DC code
// and a 4-bit end of block, two chrominance blocks of 2 + 2 bits).
uint64_t KLJpegLeastCodedSize(uint16_t width, uint16_t height);

// The quantisation table for a quality (clamped to 1..100), in natural (row-major) order,
// before the inverse transform's scaling: luminance, or chrominance when `chroma` is set.
void KLJpegQuantTable(int quality, bool chroma, uint16_t table[64]);

// Decodes `coded` into 5-6-5 pixels, rows of the coded width, cropping the last units at the
// right and bottom edges. Fails with -1 for a width or height of 0, with -7 when `pixels` cannot
// hold width x height pixels, when the entropy-coded data ends before the last unit or a
// Huffman code is not in its table. Reads nothing outside `coded` and writes nothing outside
// `pixels`.
KLStatus KLDecodeJpeg(std::span<const uint8_t> coded, std::span<uint16_t> pixels);
