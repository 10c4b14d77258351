// The program: reads the command line, starts the platform layer, runs the framework.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kl_app.h"
#include "game/app/app_callbacks.h"
#include "platform/plat_init.h"
#include "platform/plat_language.h"
#include "platform/plat_notices.h"
#include "platform/plat_number.h"
#include "program/backend_choice.h"

namespace {

// Turns the command line into one plat::Options, then uses it to pick a backend, start the
// platform layer and run the framework, and ends with a single exit status. A table of options
// drives both the parsing and the help text, so the two stay in step. Each row's function checks
// its value and writes it into the shared options; the combinations are checked only after all the
// arguments are read. The platform starts only when parsing ends in Parsed::Run, and the remaining
// outcomes leave main before anything is started.
constexpr int kBadUsage = 2;

// One row per option: a new option is one more row (and a field of plat::Options).
// apply returns an empty string when the value is good, else what is wrong with it.
struct OptionSpec {
  const char* name;
  const char* value;  // the value's name in the help, nullptr for a flag
  const char* help;
  std::string (*apply)(plat::Options& options, const char* value);
};

// A whole number from min to max, nothing else ("2.5", "3x" and "" are refused).
bool ParseWhole(const char* text, long min, long max, long* out) {
  // A null text counts as no number. *out is written only on success, so the caller's value
  // survives a refusal.
  const std::optional<int64_t> v = text ? plat::ParseInteger(text, min, max) : std::nullopt;
  if (v) *out = static_cast<long>(*v);
  return v.has_value();
}

// WIDTHxHEIGHT, each from 96 to 4096.
bool ParseSize(const char* text, int* width, int* height) {
  const std::string_view size = text ? text : "";
  // The split is at the first x, so "320x480" gives 320 and 480, while "320x480x2" leaves "480x2"
  // as the height, which is no whole number.
  const size_t x = size.find('x');
  if (x == std::string_view::npos) return false;
  const std::optional<int64_t> w = plat::ParseInteger(size.substr(0, x), 96, 4096);
  const std::optional<int64_t> h = plat::ParseInteger(size.substr(x + 1), 96, 4096);
  // Both halves must be good before either result is written, so a bad height never leaves a new
  // width behind.
  if (!w || !h) return false;
  *width = static_cast<int>(*w);
  *height = static_cast<int>(*h);
  return true;
}

// Refuses an empty value, as in --script=, because the combination checks later read an empty
// string as "option not given".
std::string Needs(const char* value, const char* what) {
  return value && *value ? std::string() : std::string("needs ") + what;
}

// A row's index is also its getopt code, and the row order is the order of the help.
const OptionSpec kOptions[] = {
    {"zoom", "N", "show the phone screen N times larger, 1 to 16 (default: as last time)",
     [](plat::Options& o, const char* v) -> std::string {
       long zoom = 0;
       if (!ParseWhole(v, 1, 16, &zoom)) return std::string("takes a whole number from 1 to 16, not '") + v + "'";
       o.zoom = static_cast<int>(zoom);
       return {};
     }},
    {"fullscreen", nullptr, "start in full screen (F11 switches)",
     [](plat::Options& o, const char*) -> std::string {
       o.fullscreen = true;
       return {};
     }},
    {"screen", "WxH", "emulate a phone screen of another size, each 96 to 4096",
     [](plat::Options& o, const char* v) -> std::string {
       if (!ParseSize(v, &o.screenWidth, &o.screenHeight))
         return std::string("takes WxH, each 96 to 4096, not '") + v + "'";
       // A size asked for by hand stays fixed.
       o.screenFollowsWindow = false;
       return {};
     }},
    {"config-dir", "DIR", "keep settings in DIR (default $XDG_CONFIG_HOME/velbrin)",
     [](plat::Options& o, const char* v) -> std::string {
       o.configDir = v;
       return Needs(v, "a directory");
     }},
    {"data-dir", "DIR", "keep the saved game in DIR (default $XDG_DATA_HOME/velbrin)",
     [](plat::Options& o, const char* v) -> std::string {
       o.dataDir = v;
       return Needs(v, "a directory");
     }},
    {"language", "LL", "speak the language LL (de, fr, pt_BR …) instead of the locale's",
     [](plat::Options& o, const char* v) -> std::string {
       o.language = v ? v : "";
       if (plat::IsShippedLanguage(o.language)) return {};
       std::string shipped;
       for (const std::string& code : plat::ShippedLanguages()) shipped += " " + code;
       return std::string("takes one of") + shipped + ", not '" + (v ? v : "") + "'";
     }},
    {"headless", nullptr, "run without a window (with --script)",
     [](plat::Options& o, const char*) -> std::string {
       o.headless = true;
       return {};
     }},
    {"script", "FILE", "run the commands of FILE (see velbrin(6))",
     [](plat::Options& o, const char* v) -> std::string {
       o.script = v;
       return Needs(v, "a file");
     }},
    {"audio-out", "FILE", "headless: write the sound output to FILE (WAV)",
     [](plat::Options& o, const char* v) -> std::string {
       o.audioOut = v;
       return Needs(v, "a file");
     }},
    {"record", "FILE", "write the game as a script that --headless --script replays",
     [](plat::Options& o, const char* v) -> std::string {
       o.record = v;
       return Needs(v, "a file");
     }},
};

void PrintHelp() {
  std::printf("usage: velbrin [OPTIONS]\n\nVelbrin, a colour-matching puzzle game.\n\n");
  for (const OptionSpec& spec : kOptions) {
    // The label is padded to 19 columns; the longest now, such as "--config-dir DIR", takes 16, so
    // a label of 19 or more would run into its help text.
    const std::string left = std::string("--") + spec.name + (spec.value ? std::string(" ") + spec.value : "");
    std::printf("  %-19s%s\n", left.c_str(), spec.help);
  }
  std::printf("  %-19s%s\n  %-19s%s\n\nA value may also follow an equals sign: --zoom=4.\n", "--help", "show this text",
              "--version", "show the version");
}

// Run goes on to start the program, Done has printed what was asked and exits with 0, Bad has
// printed an error and exits with kBadUsage.
enum class Parsed { Run, Done, Bad };

Parsed ParseCommandLine(int argc, char** argv, plat::Options* options) {
  // Table rows count up from 256, above any character getopt_long can return, so they can't clash
  // with 'h', ':' or '?'. For example, zoom is row 0 and returns 256, screen is row 2 and returns
  // 258.
  constexpr int kHelp = 'h', kVersion = 1, kFirstSpec = 256;
  std::vector<option> table;
  for (size_t i = 0; i < std::size(kOptions); ++i)
    table.push_back({kOptions[i].name, kOptions[i].value ? required_argument : no_argument, nullptr,
                     kFirstSpec + static_cast<int>(i)});
  table.push_back({"help", no_argument, nullptr, kHelp});
  table.push_back({"version", no_argument, nullptr, kVersion});
  // getopt_long finds the end of the table by this all-zero row.
  table.push_back({nullptr, 0, nullptr, 0});
  opterr = 0;  // our own messages, one line each
  optind = 1;
  for (;;) {
    // The leading colon makes a missing value come back as ':' instead of '?', which lets the two
    // get different messages. -h is the only short option.
    const int c = getopt_long(argc, argv, ":h", table.data(), nullptr);
    if (c == -1) break;
    // After a long option optind already points past it, so the word to quote is the one before.
    const char* given = argv[optind - 1];
    if (c == kHelp) {
      PrintHelp();
      return Parsed::Done;
    }
    if (c == kVersion) {
      std::printf(
          "velbrin %s\nCopyright (c) 2026-2027 The Velbrin developers\n"
          "Free software under the MIT licence: there is NO WARRANTY, to the extent permitted by law.\n",
          VELBRIN_VERSION);
      return Parsed::Done;
    }
    if (c == ':') {
      std::fprintf(stderr, "velbrin: %s needs a value\n", given);
      return Parsed::Bad;
    }
    if (c == '?') {
      std::fprintf(stderr, "velbrin: unknown option %s (try --help)\n", given);
      return Parsed::Bad;
    }
    // Options apply in the order given, so --zoom=2 --zoom=4 leaves 4, and the first bad value
    // ends the parsing.
    const OptionSpec& spec = kOptions[c - kFirstSpec];
    const std::string wrong = spec.apply(*options, optarg);
    if (!wrong.empty()) {
      std::fprintf(stderr, "velbrin: --%s %s\n", spec.name, wrong.c_str());
      return Parsed::Bad;
    }
  }
  // getopt_long moves words that are not options to the end, so a stray word is caught here even
  // when it came before valid options.
  if (optind < argc) {
    std::fprintf(stderr, "velbrin: unexpected argument '%s' (try --help)\n", argv[optind]);
    return Parsed::Bad;
  }
  // Combinations that would run but not do what was asked.
  const char* wrong = nullptr;
  // The first match is the one reported. Past these checks, --headless and --script are either
  // both set or both absent, and --audio-out implies both.
  if (!options->script.empty() && !options->headless)
    wrong = "--script needs --headless";
  else if (options->headless && options->script.empty())
    wrong = "--headless needs --script FILE";
  else if (!options->audioOut.empty() && !options->headless)
    wrong = "--audio-out needs --headless";
  if (wrong) {
    std::fprintf(stderr, "velbrin: %s\n", wrong);
    return Parsed::Bad;
  }
  return Parsed::Run;
}

}  // namespace

int main(int argc, char** argv) {
  plat::Options options;
  options.singleInstance = true;
  switch (ParseCommandLine(argc, argv, &options)) {
    case Parsed::Done: return 0;
    case Parsed::Bad: return kBadUsage;
    case Parsed::Run: break;
  }
  // The backend depends on options.headless, so it is chosen after parsing. A start that fails
  // because another instance was raised instead counts as success.
  if (!plat::Start(options, ChooseBackend(options))) return plat::RaisedOtherInstance() ? 0 : 1;
  KLSetAppCallbacks(GameAppCallbacks());
  const int code = KLMain(nullptr, nullptr, u"", 1);
  // Read before plat::Stop, while the platform layer is still up. A nonzero status here outranks
  // the rest: 3 with a failed save still exits with 3, while 0 with a failed save exits with 1.
  const int runner = plat::RunnerExitStatus();
  plat::Stop();
  if (runner != 0) return runner;
  // A save or an output that failed has been said; the exit status says it too.
  return plat::SaveFailing() || plat::OutputFailed() ? 1 : code;
}
