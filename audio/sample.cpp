// A sound sample loaded from the program's resources: a WAVE resource played in place, or an
// aPCM resource kept compressed until its first play.
#include "audio/sample.h"

#include <span>

#include "platform/plat_resources.h"

KLStatus Sample::LoadFromResource(void* /*instance*/, uint16_t id) {
  const std::span<const uint8_t> wave = plat::FindResource("WAVE", id);
  if (!wave.empty()) {
    WaveChunkInfo info{};
    // A WAVE resource whose chunks end without a "data" chunk is not a sound.
    if (!ParseWaveChunks(wave, &info)) return -1;
    resource = wave.data();
    rawData = wave.data();
    rawSize = static_cast<uint32_t>(wave.size());
    rate = info.rate;
    pcmData = info.data;
    pcmLength = info.length;
    kind = kSampleKindPcm;
  } else {
    const std::span<const uint8_t> packed = plat::FindResource("aPCM", id);
    if (packed.empty()) return -1;
    resource = packed.data();
    rawData = packed.data();
    rawSize = static_cast<uint32_t>(packed.size());
    kind = kSampleKindCompressed;
  }
  loaded = 1;
  storage = kSampleStorageResource;
  return 0;
}

void Sample::Unload() {
  if (storage == kSampleStorageOwned) delete[] rawData;
  *this = Sample{};
}
