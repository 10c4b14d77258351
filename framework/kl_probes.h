// Platform and device probes, and the random-number source of the game.
#pragma once

#include <cstdint>

#include "framework/kl_types.h"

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
bool KLIsDeviceModel(const char16_t* name, uint8_t show);
bool KLIsAxiaDevice();
KLStatus KLCheckPlatform();

// A pseudo-random value in 0 … n − 1 from the C library's rand(); 0 when n is below 1.
int32_t KLRandom(int32_t n);
