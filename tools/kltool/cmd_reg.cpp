// kltool reg: lists every value of the settings store with its type, size and bytes.
#include <cstdio>

#include "platform/plat_registry.h"
#include "platform/utf.h"
#include "tools/kltool/command.h"

namespace {

int Run(const std::vector<std::string>& given) {
  plat::Options options;
  const kltool::Arguments parsed = kltool::ParseArguments("reg", given, kltool::PlatformOptions(&options));
  if (parsed.status) return *parsed.status;
  if (!parsed.positional.empty()) {
    std::fprintf(stderr, "kltool reg: unexpected '%s'\n", parsed.positional[0].c_str());
    return 2;
  }
  if (!kltool::StartHeadlessPlatform(options)) return 1;
  if (!plat::SettingsFileUsable()) return 1;  // what is wrong with it has been said
  std::printf("# %s\n", plat::SettingsFilePath().c_str());
  for (const plat::RegValue& v : plat::RegListValues()) {
    std::printf("%s\\%s %s %zu", plat::ToUtf8(v.key).c_str(), plat::ToUtf8(v.name).c_str(),
                v.type == plat::REG_SZ ? "REG_SZ" : "REG_BINARY", v.data.size());
    if (!v.data.empty()) std::printf(" ");
    for (uint8_t b : v.data) std::printf("%02x", b);
    std::printf("\n");
  }
  return 0;
}

}  // namespace

KLTOOL_COMMAND("reg", "reg [--config-dir D]          list every stored value (name, type, size, bytes)", Run);
