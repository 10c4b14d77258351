// Sound samples from the program's resources: RIFF WAVE files of 8-bit unsigned mono PCM,
// played in place, and raw 4-bit ADPCM ("aPCM") decoded to 8-bit PCM at the first play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/kl_types.h"

inline constexpr int32_t kSampleKindNone = 0;
inline constexpr int32_t kSampleKindPcm = 1;
inline constexpr int32_t kSampleKindCompressed = 2;

inline constexpr int32_t kSampleStorageNone = 0;
inline constexpr int32_t kSampleStorageResource = 1;  // the bytes are the resource's memory
inline constexpr int32_t kSampleStorageOwned = 2;     // a buffer the sample allocated

inline constexpr uint16_t kStreamSampleRate = 8000;

struct Sample {
  int32_t loaded = 0;  // 1 once the resource was found and loaded
  int32_t kind = kSampleKindNone;
  int32_t storage = kSampleStorageNone;
  const void* resource = nullptr;  // the loaded resource; null once a decoded buffer replaced it
  const uint8_t* rawData = nullptr;
  uint32_t rawSize = 0;
  const uint8_t* pcmData = nullptr;  // first sample byte to play
  uint32_t pcmLength = 0;
  uint16_t rate = 0;

  // Loads resource id of type "WAVE", else of type "aPCM". 0, or -1 when there is neither or
  // a WAVE resource holds no "data" chunk inside its bytes.
  KLStatus LoadFromResource(void* instance, uint16_t id);
  // Back to empty; frees the decoded buffer when the sample owns one.
  void Unload();
};

// 0 when the sample already is of kind wanted; a compressed sample asked for as PCM is
// decoded (KLLoadStreamSample's result); -18 otherwise.
KLStatus Convert(Sample* sample, int32_t wanted);
// Decodes a compressed sample into an owned PCM buffer at 8000 Hz; -1 without memory.
KLStatus KLLoadStreamSample(Sample* sample);

// The WAVE layout as the engine reads it: rate from offset 24, then the chunks after the
// format chunk up to the "data" chunk. false when no "data" chunk lies inside the bytes.
// A data chunk longer than what remains of the bytes is cut to what remains.
struct WaveChunkInfo {
  uint16_t rate;
  const uint8_t* data;
  uint32_t length;
};
bool ParseWaveChunks(std::span<const uint8_t> bytes, WaveChunkInfo* info);

// The 4-bit ADPCM decoder: each input byte gives two 8-bit unsigned output bytes, the low
// nibble first. output must hold 2 x input.size() bytes.
void DecodeAdpcm(std::span<const uint8_t> input, uint8_t* output);

// The sound table (32 places for ids 4000 … 4031, null where nothing loaded).
KLStatus KLLoadSampleResources();
void KLUnloadSampleResources();
