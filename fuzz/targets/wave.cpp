// Fuzz target: a WAVE sound resource of any bytes, loaded into the sound table as start-up
// loads it and as one sample, then played for a few output buffers.
#include <vector>

#include "audio/sample.h"
#include "fuzz/support/fuzz_platform.h"
#include "fuzz/support/play_sample.h"
#include "platform/plat_resources.h"

namespace {

constexpr uint16_t kFirstSound = 4000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  plat::AddResource("WAVE", kFirstSound, std::vector<uint8_t>(data, data + size));
  KLLoadSampleResources();
  KLUnloadSampleResources();
  Sample sample;
  if (sample.LoadFromResource(nullptr, kFirstSound) == 0 && Convert(&sample, kSampleKindPcm) == 0) {
    velbrin::fuzz::PlaySampleBriefly(sample);
  }
  sample.Unload();
  plat::ClearAddedResources();
  return 0;
}
