// Fuzz target: a compressed "aPCM" sound resource of any bytes, loaded as a sample, decoded by
// the ADPCM decoder at its first play and played for a few output buffers.
#include <vector>

#include "audio/sample.h"
#include "fuzz/support/fuzz_platform.h"
#include "fuzz/support/play_sample.h"
#include "platform/plat_resources.h"

namespace {

constexpr uint16_t kSound = 4003;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  plat::AddResource("aPCM", kSound, std::vector<uint8_t>(data, data + size));
  Sample sample;
  if (sample.LoadFromResource(nullptr, kSound) == 0 && Convert(&sample, kSampleKindPcm) == 0) {
    velbrin::fuzz::PlaySampleBriefly(sample);
  }
  sample.Unload();
  plat::ClearAddedResources();
  return 0;
}
