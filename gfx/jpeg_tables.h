// The fixed tables of the JPEG-coded plane images: the example quantisation and Huffman tables
// of the JPEG standard (ITU-T T.81 Annex K), the zig-zag order and the fast inverse transform's
// scale factors, and the decoding tables built from them.
#pragma once

#include <cstdint>

// Natural (row-major) index of each zig-zag position.
extern const uint8_t kKLJpegZigzag[64];
// Annex K Tables K.1 (luminance) and K.2 (chrominance), natural order.
extern const uint8_t kKLJpegLuminanceQuant[64];
extern const uint8_t kKLJpegChrominanceQuant[64];
// Scale factors of the fast integer inverse transform, natural order, 1.0 = 16384.
extern const uint16_t kKLJpegAanScales[64];

// A Huffman table as the standard gives it: the number of codes of each length 1..16 and the
// symbols in code order.
struct KLJpegHuffmanCodes {
  uint8_t bits[16];
  const uint8_t* values;
};
// Annex K Tables K.3 to K.6.
extern const KLJpegHuffmanCodes kKLJpegDcLuminance;
extern const KLJpegHuffmanCodes kKLJpegDcChrominance;
extern const KLJpegHuffmanCodes kKLJpegAcLuminance;
extern const KLJpegHuffmanCodes kKLJpegAcChrominance;

// Decoding form of a Huffman table by code length, for codes longer than the entropy decoder's
// look-ups: a code of `length` bits is in the table when it is at most maxCode[length].
struct KLJpegHuffman {
  int32_t maxCode[17];      // largest code of each length, -1 when none
  int32_t valueOffset[17];  // symbol index of a code of that length = code + offset
  uint8_t values[256];
};
void KLJpegBuildHuffman(const KLJpegHuffmanCodes& codes, KLJpegHuffman* table);

// The dequantisation multipliers of the fast inverse transform: the quality-scaled table entry
// q of each position times that position's scale factor, as (q * factor + 2048) / 4096.
void KLJpegBuildMultipliers(int quality, bool chroma, int32_t multipliers[64]);
