// kltool: looks inside what the program stores and draws, from the command line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/platform/headless/headless_backend.h"
#include "framework/platform/plat_init.h"
#include "tools/kltool/command.h"

namespace kltool {
namespace {

std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: kltool COMMAND [ARGS]\n\ncommands:\n");
  std::vector<Command> sorted = Commands();
  std::sort(sorted.begin(), sorted.end(),
            [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const Command& c : sorted) std::fprintf(out, "  %s\n", c.usage);
}

}  // namespace

bool RegisterCommand(const Command& command) {
  Commands().push_back(command);
  return true;
}

bool StartHeadlessPlatform(std::vector<std::string>& args) {
  plat::Options options;
  options.headless = true;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--config-dir" || args[i] == "--data-dir") && i + 1 < args.size()) {
      (args[i] == "--config-dir" ? options.configDir : options.dataDir) = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      --i;
    }
  }
  return plat::Start(options, plat::CreateHeadlessBackend);
}

}  // namespace kltool

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    kltool::PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const kltool::Command& c : kltool::Commands()) {
    if (std::strcmp(c.name, argv[1]) == 0) {
      std::vector<std::string> args(argv + 2, argv + argc);
      const int status = c.run(args);
      plat::Stop();
      return status;
    }
  }
  std::fprintf(stderr, "kltool: no command '%s'\n", argv[1]);
  kltool::PrintUsage(stderr);
  return 2;
}
