// The .po reader: msgctxt, msgid and msgstr with their continuation lines, "#," flags.
#include "tools/i18n/catalogue.h"

#include <fstream>

namespace i18n {
namespace {

// Takes the string between the first quote at or after `from` and the last quote of the line. A
// line with a single quote finds the same one twice and is refused.
std::string Unquote(const std::string& line, size_t from, const std::string& where) {
  const size_t open = line.find('"', from);
  const size_t close = line.rfind('"');
  if (open == std::string::npos || close == open) throw Failure(where + ": expected a quoted string");
  for (size_t k = close + 1; k < line.size(); ++k)
    if (line[k] != ' ' && line[k] != '\t' && line[k] != '\r') throw Failure(where + ": text after the closing quote");
  std::string out;
  for (size_t i = open + 1; i < close; ++i) {
    char c = line[i];
    // `close` is the line's last quote, so a bare quote met before it means two strings on one
    // line or a missing backslash.
    if (c == '"') throw Failure(where + ": a quote inside a string needs a backslash");
    if (c != '\\') {
      out += c;
      continue;
    }
    // Catches a line such as "abc\" whose last quote is itself escaped: the backslash is then the
    // last character before `close`.
    if (++i >= close) throw Failure(where + ": backslash at the end of a string");
    switch (line[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      default: throw Failure(where + ": unknown escape \\" + std::string(1, line[i]));
    }
  }
  return out;
}

// The message being gathered. The flags record that a keyword was seen, which an empty string
// cannot tell: the header has an id, and it is "".
struct Entry {
  bool fuzzy = false, hasContext = false, hasId = false, hasText = false;
  std::string context, id, text;
};

}  // namespace

// Reads line by line into one Entry. Nothing marks the end of a message, so it is stored when a
// comment or keyword arrives after its msgstr, or at the end of the file; blank lines do not end
// it.
Catalogue ReadCatalogue(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot open");
  Catalogue c;
  const size_t slash = path.find_last_of('/');
  c.language = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // "po/pt_BR.po" gives "pt_BR"; a name without the ending is kept whole.
  if (c.language.size() > 3 && c.language.compare(c.language.size() - 3, 3, ".po") == 0)
    c.language.resize(c.language.size() - 3);
  Entry e;
  // The string that continuation lines add to. It points into `e`, and is null while no keyword of
  // the current message has been read.
  std::string* last = nullptr;
  auto finish = [&](const std::string& where) {
    // An empty id is the header, and an empty text is an untranslated message; neither is stored.
    if (e.hasId && e.hasText && !e.text.empty() && !e.fuzzy && !e.id.empty()) {
      auto& table = e.hasContext ? c.byContext : c.byText;
      const std::string& key = e.hasContext ? e.context : e.id;
      // emplace leaves an existing entry alone and reports it, so a second translation is an error
      // instead of a silent replacement. `where` is the line that ended the message, not the one
      // that began it.
      if (!table.emplace(key, e.text).second) throw Failure(where + ": message '" + key + "' given twice");
    } else if ((e.hasContext || e.hasId) && !e.hasText) {
      throw Failure(where + ": a message without msgstr");
    }
    e = Entry{};
    last = nullptr;
  };
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    const std::string where = path + ":" + std::to_string(n);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (line.compare(first, 2, "#,") == 0) {
      // The flag belongs to the message that follows. Without storing the previous one first,
      // "fuzzy" would drop that one instead.
      if (e.hasText) finish(where);
      if (line.find("fuzzy", first) != std::string::npos) e.fuzzy = true;
      continue;
    }
    if (line[first] == '#') {
      if (e.hasText) finish(where);
      continue;
    }
    if (line[first] == '"') {
      if (!last) throw Failure(where + ": a string outside a message");
      *last += Unquote(line, first, where);
      continue;
    }
    // The space is part of each keyword compared, so plural forms such as msgid_plural and
    // msgstr[0] match none of them and end in the error below.
    if (line.compare(first, 8, "msgctxt ") == 0) {
      if (e.hasText) finish(where);
      e.hasContext = true;
      e.context = Unquote(line, first + 7, where);
      last = &e.context;
    } else if (line.compare(first, 6, "msgid ") == 0) {
      if (e.hasText) finish(where);
      e.hasId = true;
      e.id = Unquote(line, first + 5, where);
      last = &e.id;
    } else if (line.compare(first, 7, "msgstr ") == 0) {
      if (!e.hasId) throw Failure(where + ": msgstr without msgid");
      e.hasText = true;
      e.text = Unquote(line, first + 6, where);
      last = &e.text;
    } else {
      throw Failure(where + ": expected msgctxt, msgid, msgstr or a comment");
    }
  }
  // The last message has no line after it to store it.
  finish(path + ":" + std::to_string(n));
  return c;
}

// Looks among the messages with a context only. The pointer is into the catalogue and must not
// outlive it.
const std::string* Translation(const Catalogue& catalogue, const std::string& context) {
  const auto it = catalogue.byContext.find(context);
  return it == catalogue.byContext.end() ? nullptr : &it->second;
}

// Splits at the first equals sign, so the path may hold more of them. The language given here
// replaces the one ReadCatalogue took from the file name.
Catalogue ReadCatalogueArgument(const std::string& argument) {
  const size_t equals = argument.find('=');
  if (equals == std::string::npos || equals == 0) throw Failure("'" + argument + "' is not LL=FILE.po");
  Catalogue c = ReadCatalogue(argument.substr(equals + 1));
  c.language = argument.substr(0, equals);
  return c;
}

// Escapes the four characters that Unquote decodes, so a text written here reads back the same.
std::string PoQuote(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += ch;
    }
  }
  return out + "\"";
}

}  // namespace i18n
