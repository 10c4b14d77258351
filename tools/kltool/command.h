// kltool's subcommands: each file defines one and registers it with KLTOOL_COMMAND.
#pragma once

#include <string>
#include <vector>

namespace kltool {

// Runs with the arguments after the subcommand's name; returns the process exit status.
using CommandFunction = int (*)(const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;  // one line: "reg [--config-dir D]   list every stored value"
  CommandFunction run;
};

bool RegisterCommand(const Command& command);

// Starts the engine's platform layer headless, with the settings directory given by
// "--config-dir D" among args (removed from args) or the player's own. false on failure.
bool StartHeadlessPlatform(std::vector<std::string>& args);

}  // namespace kltool

#define KLTOOL_CONCAT2(a, b) a##b
#define KLTOOL_CONCAT(a, b) KLTOOL_CONCAT2(a, b)
#define KLTOOL_COMMAND(name, usage, fn) \
  static const bool KLTOOL_CONCAT(kltool_registered_, __LINE__) = ::kltool::RegisterCommand({name, usage, fn})
