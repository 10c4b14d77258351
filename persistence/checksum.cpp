// The integrity value of stored records; the constants are fixed for the program, since data
// written with others is refused.
#include "persistence/preferences.h"

namespace {

// Where the sum starts, so that a record of zero bytes does not sum to zero.
constexpr uint32_t kSeed = 0x5A17C0DEu;
// Mixed into every byte (with its position) before it is weighed, so that a zero byte still
// adds to the sum.
constexpr uint8_t kByteKey = 0xA5;
// The weight of each mixed byte: odd, so that a change to any one byte changes the sum.
constexpr uint32_t kMultiplier = 31;
// The value of a record that holds nothing after its four checksum bytes.
constexpr uint32_t kShortRecord = 0x1D2C3B4Au;
// Laid over the finished sum, so that the stored value is not the plain sum.
constexpr uint32_t kFinalMask = 0x6B8F0E53u;

}  // namespace

uint32_t KLComputeDataChecksum(const void* buffer, uint16_t size) {
  if (size < 5) return kShortRecord;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t sum = kSeed;
  // Bytes 0..3 hold the checksum itself and are left out.
  for (uint32_t i = 4; i < size; ++i) sum = sum + i + ((i ^ bytes[i] ^ kByteKey) * kMultiplier);
  return sum ^ kFinalMask;
}
