// Fuzz target: an "aGML" graphics-mode table of any bytes, in place of the program's own, read
// by every lookup the image loaders make through it.
#include <vector>

#include "fuzz/support/fuzz_platform.h"
#include "gfx/graphics_mode.h"
#include "platform/plat_resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartGraphicsOnce();
  plat::AddResource("aGML", 0, std::vector<uint8_t>(data, data + size));
  plat::AddResource("aGML", 1, std::vector<uint8_t>(data, data + size / 2));
  for (int16_t mode : {int16_t{-1}, int16_t{0}, int16_t{1}, int16_t{2}, int16_t{0x4142}}) {
    KLGraphicsModeAvailable(mode);
    KLSetGraphicsMode(mode);
    for (uint16_t item : {uint16_t{0}, uint16_t{1}, uint16_t{2000}, uint16_t{0xFFFF}}) {
      KLLookupModeResource(mode, "aPLN", item);
      KLImageResourceId("aPLN", item);
      KLImageResourceId("aBST", item);
    }
  }
  KLResetGraphicsMode();
  plat::ClearAddedResources();
  return 0;
}
