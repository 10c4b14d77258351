// One language's catalogue (an LL.po file) as the build tools read it: the translations by
// message context, and those without a context (the desktop files') by their English text.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace i18n {

// A fault in a catalogue or a resource file; the tools print its message as one line.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Catalogue {
  std::string language;  // the file's name without ".po": de, pt_BR
  std::map<std::string, std::string> byContext;
  std::map<std::string, std::string> byText;  // messages without a context
};

// Reads an LL.po file. Untranslated and fuzzy messages are left out, so that the English
// text stands for them; a malformed file throws Failure naming its line.
Catalogue ReadCatalogue(const std::string& path);

// The translation of the message, or nullptr when the catalogue has none.
const std::string* Translation(const Catalogue& catalogue, const std::string& context);

// "de=po/de.po" as the tools take catalogues on their command lines.
Catalogue ReadCatalogueArgument(const std::string& argument);

// A text quoted the way .po files quote: escapes for \ " newline and tab.
std::string PoQuote(const std::string& text);

}  // namespace i18n
