// The language the program speaks: chosen once at start-up from the command line or the
// environment, the way gettext chooses, among the languages compiled into the resources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The shipped languages, English ("en") first.
std::vector<std::string> ShippedLanguages();

// Reads an environment variable; nullptr when it is not set.
using EnvironmentReader = const char* (*)(const char* name);

// The language for `requested` (--language), or, when that is empty, for the environment:
// LANGUAGE (a colon list, tried in order), then the first set of LC_ALL, LC_MESSAGES and LANG.
// A locale name loses its codeset and modifier (de_AT.UTF-8@euro), then its territory when no
// language has it (de_AT gives de, pt_BR stays pt_BR); C and POSIX are English, as is
// anything no shipped language matches. LANGUAGE counts only when the locale is not C or POSIX,
// as with gettext.
std::string ChooseLanguage(std::string_view requested, EnvironmentReader environment);
// Whether a --language value names a shipped language (exactly, or by its first part).
bool IsShippedLanguage(std::string_view code);

// The language LoadString and FindResource take their texts and pictures from (English, "en",
// until set). Set at start-up, before anything is loaded.
void SetLanguage(std::string_view code);
const std::string& CurrentLanguage();

}  // namespace plat
