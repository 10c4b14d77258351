// The translatable texts of the text resources (resources/*.txt) and of the art's words
// (resources/art/words.txt), each named by its message context, and their translated forms.
//
// Contexts: "FILE ID" for a string, "FILE ID title" and "FILE ID text" for the two parts of an
// alert string (TYPE|title|text|buttons), "FILE MENU ID COMMAND" for a popup item,
// "FILE DIALOG ID title", "FILE DIALOG ID KIND CONTROL" (or "KIND at X,Y" for a control without
// an id) for a dialog's texts, and "art/words.txt PLANE WORD" for a word drawn into the art.
// A "[strings fixed]" section holds texts that are never translated (names, paths, tables).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/i18n/catalogue.h"

namespace i18n {

struct Message {
  std::string context;
  std::string text;   // the English, UTF-8
  std::string where;  // FILE:LINE, for the template's reference comments
};

// The messages of one resource file, in the file's order; `name` is how contexts name the file
// ("screens.txt"). Throws Failure on a line the resource compiler would refuse.
std::vector<Message> ResourceMessages(const std::string& path, const std::string& name);
// The art's words: lines `PLANE "WORD"`.
std::vector<Message> ArtWords(const std::string& path);

// What a language changes in one resource file: the strings and the typed sections (as UTF-8
// text, in the resource compiler's forms) whose texts the catalogue translates. A string or
// section the catalogue does not touch is left out, and the English one stands for it; in an
// alert or a section, a part without a translation keeps its English.
struct Localised {
  std::map<uint16_t, std::string> strings;
  std::map<std::pair<std::string, uint16_t>, std::string> sections;
};
Localised LocaliseResources(const std::string& path, const std::string& name, const Catalogue& catalogue);

// The file name at the end of a path.
std::string BaseName(const std::string& path);

}  // namespace i18n
