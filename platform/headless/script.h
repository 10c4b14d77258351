// The scripted runner's language: one command a line, '#' starts a comment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat::detail {

struct ScriptCommand {
  enum class Kind {
    Seed,
    Fresh,
    Recorded,
    Wait,
    Lag,
    Key,
    Char,
    Tap,
    Drag,
    Release,
    Soft,
    Menu,
    Answer,
    Type,
    Shot,
    Dump,
    Quit,
    Focus,
    Redraw,
    Screen
  };
  Kind kind;
  int line;
  // seed, ms, key code, x, menu id, answer (IDOK …, or kAnswerByKeys), soft key (0 left,
  // 1 right), focus (1 in, 0 out), screen width
  int64_t a = 0;
  int64_t b = 0;        // y, screen height; for a key, kKeyPress, kKeyDown or kKeyUp
  std::u16string text;  // char, type
  std::string path;     // shot
};

// A key command presses and releases the key, or only holds it down or lets it up.
inline constexpr int64_t kKeyPress = 0;
inline constexpr int64_t kKeyDown = 1;
inline constexpr int64_t kKeyUp = 2;
// `answer keys`: the alert stays open for the keys and taps that follow.
inline constexpr int64_t kAnswerByKeys = -1;

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
  std::optional<uint32_t> seed;
  bool fresh = false;     // start on empty settings and saved game
  bool recorded = false;  // the clock moves only with the script's waits and lags
};

// Reads and checks a whole script; on failure, *error names the line and what is wrong.
std::optional<Script> LoadScript(const std::string& path, std::string* error);

}  // namespace plat::detail
