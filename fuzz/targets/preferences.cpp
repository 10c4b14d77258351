// Fuzz target: preferences records as the settings store holds them, one to nine stored chunks
// of any bytes, read back at the sizes the program asks for (its settings, the game's options
// and running mark, a high-score table), with and without a checksum.
#include "persistence/preferences.h"

#include <algorithm>
#include <vector>

#include "framework/kl_app.h"
#include "fuzz/support/fuzz_platform.h"
#include "platform/plat_registry.h"

namespace {

constexpr uint16_t kCreator = 0x6675;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  if (size < 1) return 0;
  // The first byte cuts the rest into chunks of that many bytes (each written as one value).
  const size_t cut = data[0] == 0 ? kKLChunkSize : data[0] * 16u;
  plat::RegKey key = 0;
  if (plat::RegCreateKey(plat::RegRoot::CurrentUser, gKLContext.userKey, &key) != plat::ERROR_SUCCESS) {
    return 0;
  }
  for (int k = 0; k <= kKLMaxChunks; ++k) plat::RegDeleteValue(key, KLPreferenceValueName(kCreator, 1, k));
  size_t at = 1;
  for (int k = 0; k <= kKLMaxChunks && at < size; ++k) {
    const size_t length = std::min(cut, size - at);
    plat::RegSetValue(key, KLPreferenceValueName(kCreator, 1, k), plat::REG_BINARY, data + at,
                      static_cast<uint32_t>(length));
    at += length;
  }
  plat::RegCloseKey(key);
  std::vector<uint8_t> buffer(kKLChunkSize * kKLMaxChunks + 16, 0xA5);
  for (uint16_t wanted : {uint16_t{1}, uint16_t{24}, uint16_t{224}, uint16_t{2048}, uint16_t{2049}, uint16_t{6000}}) {
    for (uint8_t checked : {uint8_t{0}, uint8_t{1}}) {
      KLReadPreferences(kCreator, 1, buffer.data(), wanted, checked);
      // Nothing past the size asked for is touched.
      if (!std::all_of(buffer.begin() + wanted, buffer.end(), [](uint8_t b) { return b == 0xA5; })) {
        __builtin_trap();
      }
      std::fill(buffer.begin(), buffer.end(), 0xA5);
    }
  }
  return 0;
}
