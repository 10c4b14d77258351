// Fuzz target: a file for the scripted runner, read and checked by its parser as
// `velbrin --headless --script FILE` reads it; a refusal must name a line.
#include "platform/headless/script.h"

#include <fstream>
#include <string>

#include "fuzz/support/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  const std::string path = std::string(velbrin::fuzz::ScratchDirectory()) + "fuzz.script";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  const auto script = plat::detail::LoadScript(path, &error);
  if (!script && error.empty()) __builtin_trap();  // every refusal says why
  if (script) {
    size_t text = 0;
    for (const auto& command : script->commands) text += command.text.size() + command.path.size();
    (void)text;
  }
  return 0;
}
