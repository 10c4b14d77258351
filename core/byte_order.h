// Little-endian reading and writing of stored byte layouts (and the two big-endian fields of
// JPEG and the graphics-mode table). Header-only and depending on nothing, so every layer, the
// platform and the host tools included, reads and writes bytes the same way.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint16_t KLReadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint32_t KLReadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t KLReadBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The low 16 or 32 bits of v.
constexpr void KLWriteLE16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

constexpr void KLWriteLE32(uint8_t* p, uint32_t v) {
  KLWriteLE16(p, v & 0xFFFF);
  KLWriteLE16(p + 2, v >> 16);
}

inline void KLAppendLE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void KLAppendLE32(std::vector<uint8_t>& out, uint32_t v) {
  KLAppendLE16(out, v & 0xFFFF);
  KLAppendLE16(out, v >> 16);
}

inline void KLAppendBE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
