// Device probes the engines may read: the platform code and the OS generation.
#pragma once

#include <cstdint>

// Platform codes: high byte the family (3 handheld/Pocket PC, 4 Smartphone), low byte the
// generation.
inline constexpr uint16_t kKLPlatformPalmPC = 0x300;
inline constexpr uint16_t kKLPlatformPocketPC3 = 0x302;
inline constexpr uint16_t kKLPlatformPocketPC4 = 0x303;
inline constexpr uint16_t kKLPlatformPocketPC5 = 0x305;
inline constexpr uint16_t kKLPlatformSmartphone3 = 0x402;
inline constexpr uint16_t kKLPlatformSmartphone4 = 0x403;
inline constexpr uint16_t kKLPlatformSmartphone5 = 0x405;

// OS generations.
inline constexpr uint16_t kKLOSGeneration3 = 768;
inline constexpr uint16_t kKLOSGeneration3Late = 770;
inline constexpr uint16_t kKLOSGeneration4 = 771;

uint16_t KLGetPlatformCode();
uint16_t KLGetOSGeneration();
bool KLIsOSVersionAtLeast(uint32_t major, uint32_t minor);
