// The words of the art in one language: the English words of resources/art/words.txt and what
// the language's catalogue makes of them, and the check that each fits its place.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "tools/artgen/typography.h"

namespace artgen {

class Words {
 public:
  // English: the words as they stand. A language: its catalogue's translations, English for a
  // word it leaves untranslated. Throws Failure when a file cannot be read.
  explicit Words(const std::string& wordsFile);
  Words(const std::string& wordsFile, const std::string& language, const std::string& catalogue);

  const std::string& language() const { return language_; }  // "" for English
  // The word to draw for the English word of a plane; throws Failure when words.txt lacks it,
  // so that the template always holds every word the art draws.
  const std::string& operator()(int plane, const std::string& english) const;
  // Throws a Failure naming the language, the word and the pixels it lacks, when the word did
  // not fit its place at the size its style asks for.
  void CheckFits(const SetWord& set, const std::string& word) const;

 private:
  std::string language_;
  std::map<std::pair<int, std::string>, std::string> words_;
};

}  // namespace artgen
