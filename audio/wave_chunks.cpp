// Reads a WAVE resource as the engine plays it: the rate from the format chunk and the bytes
// of the "data" chunk, walking the chunks after the format chunk without leaving the resource.
//
// Layout (little-endian): offset 16 holds the format chunk's size, offset 24 the sample rate
// (low 16 bits used); chunks follow at 20 + that size, each a four-byte id, a 32-bit size and
// that many bytes. Sizes are taken as they stand: an odd size is not padded.
#include <algorithm>
#include <cstring>

#include "audio/sample.h"
#include "core/byte_order.h"

bool ParseWaveChunks(std::span<const uint8_t> bytes, WaveChunkInfo* info) {
  const uint64_t size = bytes.size();
  if (size < 28) return false;
  const uint8_t* base = bytes.data();
  const uint16_t rate = static_cast<uint16_t>(KLReadLE32(base + 24) & 0xFFFF);
  uint64_t at = 20 + static_cast<uint64_t>(KLReadLE32(base + 16));
  while (at + 8 <= size) {
    const uint32_t chunkSize = KLReadLE32(base + at + 4);
    if (std::memcmp(base + at, "data", 4) == 0) {
      const uint64_t first = at + 8;
      info->rate = rate;
      info->data = base + first;
      // A chunk that claims more than the resource holds is played as far as the bytes go.
      info->length = static_cast<uint32_t>(std::min<uint64_t>(chunkSize, size - first));
      return true;
    }
    at += 8 + static_cast<uint64_t>(chunkSize);
  }
  return false;
}
