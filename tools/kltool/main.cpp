// kltool: looks inside what the program stores and draws, from the command line.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/plat_init.h"
#include "tools/kltool/command.h"

namespace kltool {
namespace {

// Finds the subcommand named on the command line, runs it and turns its result into the exit
// status. Commands add themselves to one shared list during static initialisation, before main
// searches it by name. The list is a local static, so it is built on first use, whichever source
// file registers first. The commands in turn call back into the helpers here to parse their
// arguments and start the platform.
std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: kltool COMMAND [ARGS]   (kltool COMMAND --help, kltool --version)\n\ncommands:\n");
  // Registration order across source files is not fixed, so a copy is sorted by name to give a
  // stable listing.
  std::vector<Command> sorted = Commands();
  std::sort(sorted.begin(), sorted.end(),
            [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
  for (const Command& c : sorted) std::fprintf(out, "  %s\n", c.usage);
}

}  // namespace

// The result exists so that KLTOOL_COMMAND can call this from the initialiser of a static bool.
// Only the name and usage pointers are stored, so their text must last as long as the program.
bool RegisterCommand(const Command& command) {
  Commands().push_back(command);
  return true;
}

Arguments ParseArguments(const char* command, const std::vector<std::string>& args,
                         const std::vector<Option>& options) {
  Arguments out;
  const std::string name = std::string("kltool ") + command;
  std::vector<option> table;
  // Codes start at 256 to stay clear of the character codes and the 1 that getopt_long returns.
  // The third option gets 258, and subtracting 256 later gives back index 2.
  for (size_t i = 0; i < options.size(); ++i)
    table.push_back(
        {options[i].name, options[i].takesValue ? required_argument : no_argument, nullptr, 256 + static_cast<int>(i)});
  table.push_back({"help", no_argument, nullptr, 'h'});
  table.push_back({nullptr, 0, nullptr, 0});
  std::vector<std::string> words = args;
  words.insert(words.begin(), name);
  std::vector<char*> argv;
  // getopt_long wants writable char pointers. They point into words, which must not change from
  // here on.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  opterr = 0;  // our own messages, one line each
  optind = 0;  // a full restart of getopt's scan, for each call
  // "-" first: positional arguments come back in order where they stand, among the options.
  for (int c; (c = getopt_long(static_cast<int>(argv.size() - 1), argv.data(), "-:h", table.data(), nullptr)) != -1;) {
    // When a value is missing the option is the last word, so this is its name: for "text --zoom",
    // optind is 2 and argv[1] is "--zoom".
    const char* given = argv[static_cast<size_t>(optind) - 1];
    if (c == 1) {
      out.positional.push_back(optarg);
    } else if (c == 'h') {
      for (const Command& known : Commands()) {
        if (std::strcmp(known.name, command) == 0) std::printf("usage: kltool %s\n", known.usage);
      }
      out.status = 0;
      return out;
    } else if (c == ':') {
      std::fprintf(stderr, "%s: %s needs a value\n", name.c_str(), given);
      out.status = 2;
      return out;
    } else if (c == '?') {
      std::fprintf(stderr, "%s: unknown option %s (try --help)\n", name.c_str(), given);
      out.status = 2;
      return out;
    } else {
      const Option& o = options[static_cast<size_t>(c - 256)];
      // optarg is null for a flag, and a std::string cannot be built from null.
      const std::string wrong = o.apply(optarg ? optarg : "");
      if (!wrong.empty()) {
        std::fprintf(stderr, "%s: --%s %s\n", name.c_str(), o.name, wrong.c_str());
        out.status = 2;
        return out;
      }
    }
  }
  return out;
}

// The target is written only on success, so a caller's default survives bad input.
bool ParseWhole(const std::string& text, long min, long max, long* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an older error would otherwise reject a
  // good number.
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  *out = v;
  return true;
}

// The returned options write through pointers into *options, which must stay alive until parsing
// is over.
std::vector<Option> PlatformOptions(plat::Options* options) {
  auto directory = [](std::string* into) {
    // The pointer is captured by value because the outer lambda's parameter is gone by the time
    // the option is applied.
    return [into](const std::string& value) -> std::string {
      *into = value;
      return value.empty() ? "needs a directory" : "";
    };
  };
  return {{"config-dir", true, directory(&options->configDir)}, {"data-dir", true, directory(&options->dataDir)}};
}

// The options are a copy, so forcing these two flags does not change the caller's own.
bool StartHeadlessPlatform(plat::Options options) {
  options.headless = true;
  options.readOnly = true;
  return plat::Start(options, plat::CreateHeadlessBackend);
}

}  // namespace kltool

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    // Asking for help is a success on stdout; giving no command is a usage error on stderr with
    // status 2.
    kltool::PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf(
        "kltool %s\nCopyright (c) 2026-2027 The Velbrin developers\n"
        "Free software under the MIT licence: there is NO WARRANTY, to the extent permitted by law.\n",
        VELBRIN_VERSION);
    return 0;
  }
  for (const kltool::Command& c : kltool::Commands()) {
    if (std::strcmp(c.name, argv[1]) == 0) {
      std::vector<std::string> args(argv + 2, argv + argc);
      const int status = c.run(args);
      // This runs after every command, including those such as unpack that never start the
      // platform. The output check follows it and can turn a status of 0 into 1, but never
      // replaces a command's own failure.
      plat::Stop();
      // An output the platform wrote (sfx's sound) that could not be written whole has been said.
      return status == 0 && plat::OutputFailed() ? 1 : status;
    }
  }
  std::fprintf(stderr, "kltool: no command '%s'\n", argv[1]);
  kltool::PrintUsage(stderr);
  return 2;
}
