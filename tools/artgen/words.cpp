// The art's words, read through the same catalogues as the string tables.
#include "tools/artgen/words.h"

#include <cmath>

#include "tools/artgen/art_sources.h"
#include "tools/i18n/catalogue.h"
#include "tools/i18n/messages.h"

namespace artgen {
namespace {

// "art/words.txt 2000 COMBO!" → {2000, "COMBO!"}
std::pair<int, std::string> Key(const std::string& context) {
  // Cuts the context at its first two spaces only, so a word that has spaces itself stays whole:
  // "art/words.txt 10 GAME OVER" gives {10, "GAME OVER"}. ArtWords puts both spaces into every
  // context it builds, and the cuts rely on that.
  const size_t first = context.find(' ');
  const size_t second = context.find(' ', first + 1);
  return {std::stoi(context.substr(first + 1, second - first - 1)), context.substr(second + 1)};
}

}  // namespace

Words::Words(const std::string& wordsFile) {
  try {
    for (const i18n::Message& m : i18n::ArtWords(wordsFile)) words_[Key(m.context)] = m.text;
  } catch (const i18n::Failure& f) {
    throw Failure(f.what());
  }
}

Words::Words(const std::string& wordsFile, const std::string& language, const std::string& catalogue)
    : language_(language) {
  try {
    const i18n::Catalogue c = i18n::ReadCatalogue(catalogue);
    for (const i18n::Message& m : i18n::ArtWords(wordsFile)) {
      const std::string* t = i18n::Translation(c, m.context);
      // Only the value is translated. The key keeps the English word from the context, so drawing
      // code asks for the same plane and word in every language.
      words_[Key(m.context)] = t ? *t : m.text;
    }
  } catch (const i18n::Failure& f) {
    throw Failure(f.what());
  }
}

// The reference points into words_, so it lives no longer than this object.
const std::string& Words::operator()(int plane, const std::string& english) const {
  const auto it = words_.find({plane, english});
  if (it == words_.end())
    throw Failure("resources/art/words.txt lacks the word \"" + english + "\" of plane " + std::to_string(plane));
  return it->second;
}

// Works on what DrawWord returned, so it can only follow the drawing of the word.
void Words::CheckFits(const SetWord& set, const std::string& word) const {
  if (set.tooWide <= 0) return;
  // Rounded up, so that a word 0.2 pixels too wide is reported as 1 pixel and not as 0.
  const int pixels = int(std::ceil(set.tooWide));
  throw Failure((language_.empty() ? std::string("English") : language_) + ": the word \"" + word + "\" is " +
                std::to_string(pixels) + (pixels == 1 ? " pixel" : " pixels") +
                " too wide for its place in the art: shorten it in " +
                (language_.empty() ? std::string("resources/art/words.txt") : "po/" + language_ + ".po"));
}

}  // namespace artgen
