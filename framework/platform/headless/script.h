// The scripted runner's language: one command a line, '#' starts a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::detail {

struct ScriptCommand {
  enum class Kind { Seed, Wait, Key, Char, Tap, Drag, Release, Soft, Menu, Answer, Type, Shot, Dump, Quit };
  Kind kind;
  int line;
  int64_t a = 0;  // seed, ms, key code, x, menu id, answer (IDOK …), soft key (0 left, 1 right)
  int64_t b = 0;  // y
  std::u16string text;  // char, type
  std::string path;     // shot
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
  std::optional<uint32_t> seed;
};

// Reads and checks a whole script; on failure, *error names the line and what is wrong.
std::optional<Script> LoadScript(const std::string& path, std::string* error);

}  // namespace plat::detail
