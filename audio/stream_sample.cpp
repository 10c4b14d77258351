// Conversion of a compressed sample to PCM at its first play: one buffer of twice its size,
// owned by the sample from then on.
#include <new>

#include "audio/sample.h"
#include "audio/sound.h"

KLStatus Convert(Sample* sample, int32_t wanted) {
  if (sample->kind == wanted) return 0;
  if (sample->kind == kSampleKindCompressed && wanted == kSampleKindPcm) return KLLoadStreamSample(sample);
  return kKLRefused;
}

KLStatus KLLoadStreamSample(Sample* sample) {
  const uint32_t decodedSize = 2 * sample->rawSize;
  uint8_t* buffer = new (std::nothrow) uint8_t[decodedSize == 0 ? 1 : decodedSize];
  if (buffer == nullptr) {
    sample->Unload();
    return kKLFailed;
  }
  DecodeAdpcm({sample->rawData, sample->rawSize}, buffer);
  sample->rawData = buffer;
  sample->pcmData = buffer;
  sample->resource = nullptr;  // the resource memory stays where it is
  sample->rate = kStreamSampleRate;
  sample->kind = kSampleKindPcm;
  sample->pcmLength = decodedSize;
  sample->rawSize = decodedSize;
  sample->storage = kSampleStorageOwned;
  return 0;
}
