// Reads scripts for the headless runner and checks every line before anything runs.
#include "platform/headless/script.h"

#include <map>
#include <sstream>

#include "platform/internal/key_names.h"
#include "platform/plat_number.h"
#include "platform/plat_read.h"
#include "platform/plat_types.h"
#include "platform/utf.h"

namespace plat::detail {
namespace {

// Leaves *out untouched when the text is refused, so a caller must test the result before using
// the number.
bool ParseInt(const std::string& s, int64_t min, int64_t max, int64_t* out) {
  const std::optional<int64_t> v = ParseInteger(s, min, max);
  if (v) *out = *v;
  return v.has_value();
}

// Takes what is left of the line after the command name, without its leading blanks. Blanks inside
// and at the end stay, and a line with nothing more gives an empty string.
std::string Rest(std::istringstream& words) {
  std::string rest;
  std::getline(words, rest);
  const size_t first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : rest.substr(first);
}

}  // namespace

// The first bad line ends the load and nothing of the script is returned, so a caller never gets
// half a script. Seed, fresh and recorded become fields of the Script; every other command goes
// into the list in file order.
std::optional<Script> LoadScript(const std::string& path, std::string* error) {
  std::string text, why;
  // The wording of the reason picks the message: one that begins with "it is" gives "cannot run
  // script", any other "cannot open script".
  if (!ReadRegularFile(path, kScriptCeiling, &text, &why)) {
    *error = (why.rfind("it is", 0) == 0 ? "cannot run script " : "cannot open script ") + path + ": " + why;
    return std::nullopt;
  }
  std::istringstream in(text);
  static const std::map<std::string, ScriptCommand::Kind> kinds = {
      {"seed", ScriptCommand::Kind::Seed},         {"wait", ScriptCommand::Kind::Wait},
      {"key", ScriptCommand::Kind::Key},           {"char", ScriptCommand::Kind::Char},
      {"tap", ScriptCommand::Kind::Tap},           {"drag", ScriptCommand::Kind::Drag},
      {"release", ScriptCommand::Kind::Release},   {"soft", ScriptCommand::Kind::Soft},
      {"menu", ScriptCommand::Kind::Menu},         {"answer", ScriptCommand::Kind::Answer},
      {"type", ScriptCommand::Kind::Type},         {"shot", ScriptCommand::Kind::Shot},
      {"dump", ScriptCommand::Kind::Dump},         {"quit", ScriptCommand::Kind::Quit},
      {"fresh", ScriptCommand::Kind::Fresh},       {"lag", ScriptCommand::Kind::Lag},
      {"recorded", ScriptCommand::Kind::Recorded}, {"focus", ScriptCommand::Kind::Focus},
      {"redraw", ScriptCommand::Kind::Redraw},     {"screen", ScriptCommand::Kind::Screen}};
  static const std::map<std::string, int64_t> answers = {
      {"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}, {"cancel", IDCANCEL}, {"keys", kAnswerByKeys}};

  Script script;
  script.file = path;
  std::string line;
  int lineNo = 0;
  // Set by wait and lag, even with 0 milliseconds. Seed, fresh and recorded are refused from then
  // on, but may still follow other commands: `key A` then `seed 5` passes, `wait 0` then `seed 5`
  // fails.
  bool waited = false;
  while (std::getline(in, line)) {
    ++lineNo;
    // Without this the '\r' would reach the text commands: `char a` would hold two characters and
    // be refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a script saved with CRLF ends
    // A line starting with "char" keeps its '#', so that `char #` can enter one; it can therefore
    // carry no comment. The text of `type` does end at a '#'.
    if (const size_t hash = line.find('#'); hash != std::string::npos && line.rfind("char", 0) != 0) {
      line = line.substr(0, hash);
    }
    std::istringstream words(line);
    std::string name;
    // Blank lines and lines holding only a comment are skipped after being counted, so line
    // numbers in messages match the file.
    if (!(words >> name)) continue;
    // Returns the empty result as well as setting the message, so that each check can leave with a
    // single return.
    auto fail = [&](const std::string& what) -> std::optional<Script> {
      *error = path + ":" + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    auto kind = kinds.find(name);
    if (kind == kinds.end()) return fail("no command '" + name + "'");
    ScriptCommand c{kind->second, lineNo};
    std::string arg, arg2;
    switch (c.kind) {
      case ScriptCommand::Kind::Seed:
        // The range is that of uint32_t, so the cast below loses nothing. A second seed line
        // replaces the first.
        if (!(words >> arg) || !ParseInt(arg, 0, UINT32_MAX, &c.a)) return fail("seed needs a number");
        if (waited) return fail("seed must come before the first wait");
        script.seed = static_cast<uint32_t>(c.a);
        break;
      case ScriptCommand::Kind::Fresh:
      case ScriptCommand::Kind::Recorded:
        if (waited) return fail(name + " must come before the first wait");
        (c.kind == ScriptCommand::Kind::Fresh ? script.fresh : script.recorded) = true;
        break;
      case ScriptCommand::Kind::Wait:
      case ScriptCommand::Kind::Lag:
        // At most one day for each command, 86400000 ms.
        if (!(words >> arg) || !ParseInt(arg, 0, 24LL * 3600 * 1000, &c.a)) return fail(name + " needs milliseconds");
        waited = true;
        break;
      case ScriptCommand::Kind::Key: {
        if (!(words >> arg)) return fail("key needs a name");
        const std::optional<uint32_t> key = KeyForName(arg);
        if (!key) return fail("no key '" + arg + "' (LEFT UP RIGHT DOWN RETURN SPACE BACK F1 F2 CONTROL PAUSE A-Z)");
        c.a = *key;
        // Without a second word c.b keeps its default 0, which is kKeyPress: `key A` presses and
        // releases, `key A down` only holds.
        if (words >> arg2) {
          if (arg2 != "down" && arg2 != "up") return fail("key " + arg + " takes down or up, not '" + arg2 + "'");
          c.b = arg2 == "down" ? kKeyDown : kKeyUp;
        }
        break;
      }
      case ScriptCommand::Kind::Focus:
        if (!(words >> arg) || (arg != "in" && arg != "out")) return fail("focus needs in or out");
        c.a = arg == "in" ? 1 : 0;
        break;
      case ScriptCommand::Kind::Redraw: break;
      // Splits at the first 'x': `screen 240x320` gives a = 240 and b = 320.
      case ScriptCommand::Kind::Screen: {
        // WxH, each 96 to 4096, as --screen takes it.
        if (!(words >> arg) || arg.find('x') == std::string::npos ||
            !ParseInt(arg.substr(0, arg.find('x')), 96, 4096, &c.a) ||
            !ParseInt(arg.substr(arg.find('x') + 1), 96, 4096, &c.b))
          return fail("screen needs WxH, each 96 to 4096");
        break;
      }
      case ScriptCommand::Kind::Char: {
        std::string rest = Rest(words);
        c.text = ToUtf16(rest);
        // Counts UTF-16 units, so a character that needs a surrogate pair is refused, as is an
        // empty rest.
        if (c.text.size() != 1) return fail("char needs one character");
        break;
      }
      case ScriptCommand::Kind::Tap:
      case ScriptCommand::Kind::Drag:
      case ScriptCommand::Kind::Release:
        // Coordinates may be negative; the limits are those of a signed 16-bit number.
        if (!(words >> arg >> arg2) || !ParseInt(arg, -32768, 32767, &c.a) || !ParseInt(arg2, -32768, 32767, &c.b))
          return fail(name + " needs X Y");
        break;
      case ScriptCommand::Kind::Soft:
        if (!(words >> arg) || (arg != "left" && arg != "right")) return fail("soft needs left or right");
        c.a = arg == "left" ? 0 : 1;
        break;
      case ScriptCommand::Kind::Menu:
        if (!(words >> arg) || !ParseInt(arg, 0, 65535, &c.a)) return fail("menu needs a command id");
        break;
      case ScriptCommand::Kind::Answer: {
        if (!(words >> arg)) return fail("answer needs yes, no, ok or cancel");
        auto a = answers.find(arg);
        if (a == answers.end()) return fail("no answer '" + arg + "' (yes no ok cancel keys)");
        c.a = a->second;
        break;
      }
      // Takes the rest of the line as it is, and an empty text is accepted.
      case ScriptCommand::Kind::Type: c.text = ToUtf16(Rest(words)); break;
      case ScriptCommand::Kind::Shot:
        // The name is one word, so it cannot contain blanks.
        if (!(words >> c.path)) return fail("shot needs a file name");
        break;
      case ScriptCommand::Kind::Dump:
      case ScriptCommand::Kind::Quit: break;
    }
    // Leftover words fail the line instead of being ignored: `wait 5 6` reports "unexpected '6'
    // after wait". Char and type have already taken the whole line as their text.
    if (c.kind != ScriptCommand::Kind::Char && c.kind != ScriptCommand::Kind::Type && (words >> arg))
      return fail("unexpected '" + arg + "' after " + name);
    const bool header = c.kind == ScriptCommand::Kind::Seed || c.kind == ScriptCommand::Kind::Fresh ||
                        c.kind == ScriptCommand::Kind::Recorded;
    if (!header) script.commands.push_back(std::move(c));
  }
  return script;
}

}  // namespace plat::detail
