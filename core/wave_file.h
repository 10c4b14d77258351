// The RIFF WAVE layout of PCM sound: the one writer of WAV files in the tree (the headless
// sound output, sfxgen's effects, kltool's renderings). Header-only, like core/byte_order.h,
// so the platform and the host tools use it too.
//
// Layout: "RIFF" size "WAVE", a 16-byte "fmt " chunk (PCM, channels, rate, byte rate, block
// alignment, bits), the "data" chunk (padded to an even size), then any further chunks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/byte_order.h"

struct KLWaveFormat {
  uint16_t channels;
  uint32_t rate;
  uint16_t bitsPerSample;  // 8 (unsigned) or 16 (signed, little-endian)
};

inline constexpr size_t kKLWaveHeaderSize = 44;

// The header of a file whose data chunk holds dataBytes and after which come afterData bytes
// of further chunks.
inline std::array<uint8_t, kKLWaveHeaderSize> KLWaveHeader(const KLWaveFormat& format, uint32_t dataBytes,
                                                           uint32_t afterData = 0) {
  std::array<uint8_t, kKLWaveHeaderSize> h{};
  const uint32_t blockAlign = format.channels * (format.bitsPerSample / 8u);
  const uint8_t ids[] = {'R', 'I', 'F', 'F', 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 'd', 'a', 't', 'a'};
  std::copy(ids, ids + 4, h.begin());
  KLWriteLE32(h.data() + 4, 36 + dataBytes + (dataBytes & 1) + afterData);
  std::copy(ids + 4, ids + 12, h.begin() + 8);
  KLWriteLE32(h.data() + 16, 16);
  KLWriteLE16(h.data() + 20, 1);  // PCM
  KLWriteLE16(h.data() + 22, format.channels);
  KLWriteLE32(h.data() + 24, format.rate);
  KLWriteLE32(h.data() + 28, format.rate * blockAlign);
  KLWriteLE16(h.data() + 32, blockAlign);
  KLWriteLE16(h.data() + 34, format.bitsPerSample);
  std::copy(ids + 12, ids + 16, h.begin() + 36);
  KLWriteLE32(h.data() + 40, dataBytes);
  return h;
}

// Appends a chunk: its four-character id, size and body, padded to an even size.
inline void KLAppendRiffChunk(std::vector<uint8_t>& out, std::string_view id, std::span<const uint8_t> body) {
  for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(i < id.size() ? id[i] : ' '));
  KLAppendLE32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}

// A whole file: the header, the samples and any further chunks (made with KLAppendRiffChunk).
inline std::vector<uint8_t> KLWaveFile(const KLWaveFormat& format, std::span<const uint8_t> data,
                                       std::span<const uint8_t> chunksAfterData = {}) {
  const auto header =
      KLWaveHeader(format, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(chunksAfterData.size()));
  std::vector<uint8_t> file(header.begin(), header.end());
  file.insert(file.end(), data.begin(), data.end());
  if (data.size() % 2) file.push_back(0);
  file.insert(file.end(), chunksAfterData.begin(), chunksAfterData.end());
  return file;
}
