// Reading the resource files for their texts: the same sections and lines as the resource
// compiler reads, with the texts found by the rules in messages.h.
#include "tools/i18n/messages.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace i18n {
namespace {

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The quoted text starting at line[open] == '"', escapes decoded; *end is past its quote.
std::string Unquote(const std::string& line, size_t open, size_t* end, const std::string& where) {
  std::string out;
  size_t i = open + 1;
  // Stops at the first quote without a backslash. Text may follow it, such as the command of a
  // menu item, and the caller finds that through *end.
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
    if (++i >= line.size()) throw Failure(where + ": escape at end of line");
    switch (line[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case 'u':
        // `i` stands on the u, so the last digit is at i + 4 and must still be inside the line.
        if (i + 4 >= line.size()) throw Failure(where + ": short \\u escape");
        AppendUtf8(out, uint32_t(std::stoul(line.substr(i + 1, 4), nullptr, 16)));
        // Leaves `i` on the last digit; the loop's own step moves past it.
        i += 4;
        break;
      default: throw Failure(where + ": unknown escape");
    }
  }
  if (i >= line.size()) throw Failure(where + ": unterminated string");
  *end = i + 1;
  return out;
}

// A text as the resource files quote it.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\\' || c == '"')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out + "\"";
}

bool IsAlertType(const std::string& s) {
  return s == "CONFIRMATION" || s == "INFORMATION" || s == "WARNING" || s == "ERROR" || s == "NONE";
}

// An alert string split at its bars: type, title, text, buttons; empty when it is not one.
std::vector<std::string> AlertParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : text) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  // Both tests are needed: an ordinary text may contain bars, and it stays one plain string unless
  // it has exactly four parts and starts with a known type.
  if (parts.size() != 4 || !IsAlertType(parts[0])) return {};
  return parts;
}

// One translatable text of a file: where it sits in its line, so that it can be replaced.
struct Piece {
  std::string context;
  std::string text;
  int line;
};

// Walks a resource file. For a string: onString(id, text, line); for each translatable
// quoted text of a typed section: onLabel(section, context, text, line, open, end) where
// [open, end) is the quoted text in the line; for each line of a typed section: onLine.
struct Walker {
  // Walk calls onString without testing it, so it must be set if the file has translatable
  // strings; onLabel and onLine may stay empty.
  std::function<void(uint16_t, const std::string&, int)> onString;
  std::function<void(const std::pair<std::string, uint16_t>&, const std::string&, const std::string&, int, size_t,
                     size_t)>
      onLabel;
  std::function<void(const std::pair<std::string, uint16_t>&, const std::string&)> onLine;
};

// The one parser behind both ResourceMessages and LocaliseResources. Because the label contexts
// are built here, the template and the lookup in a catalogue name a label alike.
void Walk(const std::string& path, const std::string& name, const Walker& w) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot open");
  enum { None, Strings, Fixed, Typed } section = None;
  std::pair<std::string, uint16_t> current;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = path + ":" + std::to_string(n);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    if (line[first] == '[') {
      const size_t close = line.find(']', first);
      if (close == std::string::npos) throw Failure(where + ": unclosed section name");
      std::istringstream words(line.substr(first + 1, close - first - 1));
      std::string type, id;
      words >> type >> id;
      if (type == "strings") {
        section = id == "fixed" ? Fixed : Strings;
      } else {
        section = Typed;
        // Base 0 takes decimal and 0x numbers. Contexts print the id in decimal, so [MENU 0x10] is
        // named "MENU 16".
        current = {type, uint16_t(std::stoul(id, nullptr, 0))};
      }
      continue;
    }
    if (section == Typed) {
      // The line without its indentation. The offsets given to onLabel count from here, which is
      // the same text onLine receives.
      const std::string body = line.substr(first);
      // Comes before any test for a quote, so that onLine sees lines without a text too, and sees
      // a line before its label is reported.
      if (w.onLine) w.onLine(current, body);
      std::istringstream words(body);
      std::string kind;
      words >> kind;
      const size_t open = body.find('"');
      if (open == std::string::npos) continue;
      std::string context;
      const std::string head = name + " " + current.first + " " + std::to_string(current.second);
      if (current.first == "MENU" && open == 0) {
        size_t end = 0;
        // Run only for `end`: the command that names the item stands after the quoted text.
        Unquote(body, 0, &end, where);
        std::string command;
        std::istringstream rest(body.substr(end));
        rest >> command;
        context = head + " " + command;
      } else if (current.first == "DIALOG" && kind == "title") {
        context = head + " title";
      } else if (current.first == "DIALOG" && (kind == "static" || kind == "check")) {
        std::string id, x, y;
        words >> id >> x >> y;
        // The id -1 does not tell controls apart, so the position does: static -1 10 20 "Name" is
        // named "static at 10,20", while static 105 gives "static 105".
        context = head + " " + kind + (id == "-1" ? " at " + x + "," + y : " " + id);
      } else {
        // Quoted text in other lines and section types is not translatable. It gets no label,
        // though onLine has already had the line.
        continue;
      }
      size_t end = 0;
      const std::string text = Unquote(body, open, &end, where);
      if (w.onLabel) w.onLabel(current, context, text, n, open, end);
      continue;
    }
    if (section == None) throw Failure(where + ": text outside a section");
    // Skipped before parsing, so the lines of a fixed section are not checked for form either.
    if (section == Fixed) continue;
    const size_t idEnd = line.find_first_of(" \t", first);
    const size_t quote = line.find('"', first);
    if (idEnd == std::string::npos || quote == std::string::npos) throw Failure(where + ": expected ID \"text\"");
    size_t end = 0;
    const std::string text = Unquote(line, quote, &end, where);
    w.onString(uint16_t(std::stoul(line.substr(first, idEnd - first), nullptr, 0)), text, n);
  }
}

}  // namespace

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<Message> ResourceMessages(const std::string& path, const std::string& name) {
  std::vector<Message> out;
  auto at = [&](int line) { return name + ":" + std::to_string(line); };
  Walker w;
  w.onString = [&](uint16_t id, const std::string& text, int line) {
    const std::string context = name + " " + std::to_string(id);
    // An alert becomes up to two messages. Its type and buttons are not offered for translation,
    // and an empty title or text makes no message.
    const std::vector<std::string> parts = AlertParts(text);
    if (parts.empty()) {
      out.push_back({context, text, at(line)});
      return;
    }
    if (!parts[1].empty()) out.push_back({context + " title", parts[1], at(line)});
    if (!parts[2].empty()) out.push_back({context + " text", parts[2], at(line)});
  };
  // The offsets are of use only for replacing a text, so they are ignored here; onLine stays
  // unset.
  w.onLabel = [&](const auto&, const std::string& context, const std::string& text, int line, size_t, size_t) {
    if (!text.empty()) out.push_back({context, text, at(line)});
  };
  Walk(path, name, w);
  return out;
}

std::vector<Message> ArtWords(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot open");
  std::vector<Message> out;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = path + ":" + std::to_string(n);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t quote = line.find('"', first);
    if (quote == std::string::npos) throw Failure(where + ": expected PLANE \"WORD\"");
    // Only what stands before the quote is split into words. A second word there lands in `extra`
    // and makes the line an error.
    std::istringstream words(line.substr(first, quote - first));
    std::string plane, extra;
    words >> plane >> extra;
    if (plane.empty() || !extra.empty()) throw Failure(where + ": expected PLANE \"WORD\"");
    size_t end = 0;
    const std::string word = Unquote(line, quote, &end, where);
    // The context contains the English word, so changing a word in the file also changes its
    // context, and translations stored under the old one are no longer found.
    out.push_back({"art/words.txt " + plane + " " + word, word, "art/words.txt:" + std::to_string(n)});
  }
  return out;
}

// Strings are stored as they are met, but a typed section is rebuilt line by line and kept only if
// one of its labels was translated. Walk passes over comments and blank lines, so rebuilt sections
// lack them.
Localised LocaliseResources(const std::string& path, const std::string& name, const Catalogue& catalogue) {
  Localised out;
  std::map<std::pair<std::string, uint16_t>, std::string> bodies;
  std::map<std::pair<std::string, uint16_t>, bool> touched;
  // The line being walked, with its labels replaced.
  std::pair<std::string, uint16_t> lineSection;
  std::string lineText;
  bool lineChanged = false;
  Walker w;
  w.onString = [&](uint16_t id, const std::string& text, int) {
    const std::string context = name + " " + std::to_string(id);
    std::vector<std::string> parts = AlertParts(text);
    if (parts.empty()) {
      if (const std::string* t = Translation(catalogue, context)) out.strings[id] = *t;
      return;
    }
    const std::string* title = Translation(catalogue, context + " title");
    const std::string* body = Translation(catalogue, context + " text");
    if (!title && !body) return;
    // With only the title translated, "WARNING|Title|Text|OK" becomes "WARNING|Titel|Text|OK".
    out.strings[id] = parts[0] + "|" + (title ? *title : parts[1]) + "|" + (body ? *body : parts[2]) + "|" + parts[3];
  };
  // Moves the held line into its section's body. A line has to be held because Walk reports its
  // label after the line itself; at the first call nothing is held yet.
  auto flush = [&] {
    if (lineText.empty() && !lineChanged) return;
    bodies[lineSection] += lineText + "\n";
    if (lineChanged) touched[lineSection] = true;
    lineText.clear();
    lineChanged = false;
  };
  w.onLine = [&](const std::pair<std::string, uint16_t>& section, const std::string& body) {
    // The previous line goes out first, under its own section, before lineSection changes to the
    // new one.
    flush();
    lineSection = section;
    lineText = body;
  };
  w.onLabel = [&](const auto&, const std::string& context, const std::string&, int, size_t open, size_t end) {
    if (const std::string* t = Translation(catalogue, context)) {
      // The offsets belong to the line as read. They stay right because Walk reports at most one
      // label for a line, so no earlier replacement can have shifted them.
      lineText = lineText.substr(0, open) + Quote(*t) + lineText.substr(end);
      lineChanged = true;
    }
  };
  Walk(path, name, w);
  // No further line comes to push out the last one.
  flush();
  for (const auto& [key, body] : bodies)
    if (touched[key]) out.sections[key] = body;
  return out;
}

}  // namespace i18n
