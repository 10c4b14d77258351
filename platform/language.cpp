// Choosing the language from the command line and the locale variables.
#include <string>

#include "platform/internal/resource_table.h"
#include "platform/plat_language.h"

namespace plat {
namespace {

// Keeps one language code for the whole process and picks codes from locale names. ChooseLanguage
// only returns a code; SetLanguage stores one, and CurrentLanguage hands out a reference to the
// stored string, whose text changes at the next SetLanguage. Both choosing and setting go through
// Match and fall back to "en" when nothing matches.
std::string& Current() {
  static std::string code = "en";
  return code;
}

// de_AT.UTF-8@euro → de_AT
std::string WithoutCodeset(std::string_view locale) {
  const size_t end = locale.find_first_of(".@");
  return std::string(locale.substr(0, end));
}

// The shipped language a locale name gives, or empty: the whole name, then its language part.
std::string Match(std::string_view locale) {
  const std::string name = WithoutCodeset(locale);
  if (name.empty()) return {};
  const std::vector<std::string> shipped = ShippedLanguages();
  for (const std::string& code : shipped)
    if (code == name) return code;
  // With "de" shipped but not "de_AT", "de_AT" gives "de"; "pt_PT" is cut to "pt", which does not
  // equal a shipped "pt_BR".
  const std::string language = name.substr(0, name.find('_'));
  for (const std::string& code : shipped)
    if (code == language) return code;
  return {};
}

}  // namespace

std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> out{"en"};
  for (size_t i = 0; i < kBuiltinLanguageCount; ++i)
    if (kBuiltinLanguages[i].code[0]) out.emplace_back(kBuiltinLanguages[i].code);
  return out;
}

bool IsShippedLanguage(std::string_view code) { return !code.empty() && !Match(code).empty(); }

std::string ChooseLanguage(std::string_view requested, EnvironmentReader environment) {
  if (!requested.empty()) {
    const std::string match = Match(requested);
    return match.empty() ? "en" : match;
  }
  auto read = [&](const char* name) -> std::string_view {
    const char* v = environment ? environment(name) : nullptr;
    return v ? std::string_view(v) : std::string_view();
  };
  std::string_view locale;
  // The first variable that is not empty decides alone: a later one is not read even if this one
  // names no shipped language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = read(name);
    if (!locale.empty()) break;
  }
  const std::string base = WithoutCodeset(locale);
  // The C locale speaks English whatever LANGUAGE says, as gettext has it.
  if (base.empty() || base == "C" || base == "POSIX") return "en";
  std::string_view list = read("LANGUAGE");
  // Entries are tried in order of preference: "fr:de" gives "de" when French is not shipped. An
  // empty entry matches nothing and is passed over.
  while (!list.empty()) {
    const size_t colon = list.find(':');
    const std::string match = Match(list.substr(0, colon));
    if (!match.empty()) return match;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  const std::string match = Match(locale);
  return match.empty() ? "en" : match;
}

void SetLanguage(std::string_view code) {
  const std::string match = Match(code);
  Current() = match.empty() ? "en" : match;
}

const std::string& CurrentLanguage() { return Current(); }

}  // namespace plat
