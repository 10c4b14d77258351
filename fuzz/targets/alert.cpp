// Fuzz target: an alert's string resource of any UTF-16 units (type|title|text|buttons), shown
// through KLAlert as the framework shows alerts, drawn and answered.
#include <string>

#include "framework/kl_alert.h"
#include "fuzz/support/fuzz_platform.h"
#include "platform/plat_alert.h"
#include "platform/plat_resources.h"

namespace {

constexpr uint16_t kAlertString = 1999;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  static const bool answering = [] {
    plat::SetAlertAnswerer([](uint16_t, std::u16string_view, uint32_t) { return IDOK; });
    return true;
  }();
  (void)answering;
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  plat::AddString(kAlertString, text);
  const int16_t answer = KLAlert(kAlertString);
  if (answer < -1 || answer > 1) __builtin_trap();
  return 0;
}
