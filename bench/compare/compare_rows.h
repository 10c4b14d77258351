// The rows the comparison program prints, one function each; false when a row could not be
// measured or the outputs differed (a row that misses its goal sets AnyRowMissed()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace compare {

std::vector<uint8_t> ReadFile(const std::string& path);

// JPEG decode against libjpeg-turbo, with its SIMD on, on SSE2 only (JSIMD_FORCESSE2=1, beside
// our SSE2 path) or off (JSIMD_FORCENONE=1); `peerSimd` names which ("SIMD on", "SIMD sse2",
// "SIMD off").
bool CompareJpeg(const std::vector<std::string>& pictures, const std::string& peerSimd);
// Decompression speed against zlib (uncompress, and a raw inflate with a reused stream),
// libdeflate and LZ4, and compressed size against zlib -9 and lz4hc -12.
bool CompareDecompress(const std::vector<std::string>& files);
// S3M rendering speed against libxmp: a real module played once through, and a song of the game's.
bool CompareMusic(const std::string& realModule, const std::string& gameModule);

}  // namespace compare
