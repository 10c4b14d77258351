// The integrity value of stored records; the constants are fixed for the program, since data
// written with others is refused.
#include "persistence/preferences.h"

namespace {

constexpr uint32_t kSeed = 0x5A17C0DEu;         // S
constexpr uint8_t kByteKey = 0xA5;              // K
constexpr uint32_t kMultiplier = 31;            // M
constexpr uint32_t kShortRecord = 0x1D2C3B4Au;  // R
constexpr uint32_t kFinalMask = 0x6B8F0E53u;    // X

}  // namespace

uint32_t KLComputeDataChecksum(const void* buffer, uint16_t size) {
  if (size < 5) return kShortRecord;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t sum = kSeed;
  for (uint32_t i = 4; i < size; ++i) sum = sum + i + ((i ^ bytes[i] ^ kByteKey) * kMultiplier);
  return sum ^ kFinalMask;
}
