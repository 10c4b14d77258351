// kltool's subcommands: each file defines one and registers it with KLTOOL_COMMAND.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/plat_init.h"

namespace kltool {

// Runs with the arguments after the subcommand's name; returns the process exit status.
using CommandFunction = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;  // one line: "reg [--config-dir D]   list every stored value"
  CommandFunction run;
};

bool RegisterCommand(const Command& command);

// One option of a subcommand. apply gets the value (empty for a flag) and returns what is
// wrong with it, or an empty string.
struct Option {
  const char* name;  // without the leading "--"
  bool takesValue;
  std::function<std::string(const std::string& value)> apply;
};

// A subcommand's arguments read in the getopt_long way ("--order 3" or "--order=3"); --help
// is every command's own. When status is set, the command ends with it at once: 0 after its
// usage was shown for --help, 2 after a bad option was named on stderr.
struct Arguments {
  std::vector<std::string> positional;
  std::optional<int> status;
};
Arguments ParseArguments(const char* command, const std::vector<std::string>& args, const std::vector<Option>& options);

// A whole number from min to max; false for anything else ("2.5", "3x", "").
bool ParseWhole(const std::string& text, long min, long max, long* out);

// "--config-dir D" and "--data-dir D", filling in the platform's options.
std::vector<Option> PlatformOptions(plat::Options* options);
// Starts the engine's platform layer headless and only looking: the settings directory of
// the options (else the player's own) is read, never made or written. false on failure.
bool StartHeadlessPlatform(plat::Options options);

}  // namespace kltool

#define KLTOOL_CONCAT2(a, b) a##b
#define KLTOOL_CONCAT(a, b) KLTOOL_CONCAT2(a, b)
#define KLTOOL_COMMAND(name, usage, fn) \
  static const bool KLTOOL_CONCAT(kltool_registered_, __LINE__) = ::kltool::RegisterCommand({name, usage, fn})
