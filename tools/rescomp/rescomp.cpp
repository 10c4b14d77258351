// rescomp: compiles the text resources of resources/ and the binary resources the other tools
// made into one C++ source holding the program's string table and typed resources.
//
// A text resource file is a list of sections. "[strings]" holds lines `ID "text"` (UTF-8,
// escapes \n \t \\ \" \uXXXX); every other section "[TYPE ID]" holds lines kept as one UTF-8
// text resource of that type (menus, soft-key bars, dialogs, accelerators), which the platform
// layer reads. '#' at the start of a line is a comment; "[strings fixed]" holds strings that
// are never translated. The binary manifest holds lines "TYPE ID FILE [LANGUAGE]": a language's
// own copy of a resource (the art with its words) names the language.
//
// Each `--catalogue LL=FILE.po` adds a language: its table holds the strings and the typed
// sections the catalogue translates (tools/i18n/messages.h says which texts those are) and its
// own binary resources; whatever it lacks, the program takes from the English tables.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tools/i18n/catalogue.h"
#include "tools/i18n/messages.h"

namespace {

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw Failure{where + ": " + what}; }

void AppendUtf16(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Decodes one quoted string starting at text[pos] == '"'.
std::u16string ParseQuoted(const std::string& text, size_t pos, const std::string& where) {
  std::u16string out;
  size_t i = pos + 1;
  while (i < text.size() && text[i] != '"') {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      if (i + 1 >= text.size()) Fail(where, "escape at end of line");
      char e = text[i + 1];
      i += 2;
      switch (e) {
        case 'n': out.push_back(u'\n'); break;
        case 't': out.push_back(u'\t'); break;
        case '\\': out.push_back(u'\\'); break;
        case '"': out.push_back(u'"'); break;
        case 'u': {
          if (i + 4 > text.size()) Fail(where, "short \\u escape");
          out.push_back(static_cast<char16_t>(std::stoul(text.substr(i, 4), nullptr, 16)));
          i += 4;
          break;
        }
        default: Fail(where, std::string("unknown escape \\") + e);
      }
      continue;
    }
    uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else
      Fail(where, "invalid UTF-8");
    if (i + extra >= text.size()) Fail(where, "truncated UTF-8");
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += extra + 1;
    AppendUtf16(out, cp);
  }
  if (i >= text.size()) Fail(where, "unterminated string");
  for (size_t k = i + 1; k < text.size(); ++k) {
    if (text[k] != ' ' && text[k] != '\t' && text[k] != '\r') Fail(where, "text after the closing quote");
  }
  return out;
}

struct Resources {
  std::map<uint16_t, std::u16string> strings;
  std::map<std::pair<std::string, uint16_t>, std::vector<uint8_t>> typed;
};

// English first (code ""), then each catalogue's language.
struct Language {
  std::string code;
  Resources res;
};

std::u16string FromUtf8(const std::string& text, const std::string& where) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return ParseQuoted(quoted + "\"", 0, where);
}

uint16_t ParseId(const std::string& s, const std::string& where) {
  size_t used = 0;
  unsigned long v = 0;
  try {
    v = std::stoul(s, &used, 0);
  } catch (...) {
    Fail(where, "bad id '" + s + "'");
  }
  if (used != s.size() || v > 65535) Fail(where, "bad id '" + s + "'");
  return static_cast<uint16_t>(v);
}

void ReadTextFile(const std::string& path, Resources& res) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot open");
  std::string line;
  int lineNo = 0;
  enum { None, Strings, Typed } section = None;
  std::pair<std::string, uint16_t> current;
  std::string body;
  auto finish = [&]() {
    if (section == Typed) res.typed[current] = std::vector<uint8_t>(body.begin(), body.end());
    body.clear();
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') {
      if (section == Typed && first != std::string::npos) continue;
      continue;
    }
    if (line[first] == '[') {
      finish();
      size_t close = line.find(']', first);
      if (close == std::string::npos) Fail(where, "unclosed section name");
      std::istringstream words(line.substr(first + 1, close - first - 1));
      std::string type, id;
      words >> type >> id;
      if (type == "strings") {
        section = Strings;
      } else {
        if (id.empty()) Fail(where, "section [" + type + "] needs an id");
        current = {type, ParseId(id, where)};
        if (res.typed.count(current)) Fail(where, "duplicate resource " + type + " " + id);
        section = Typed;
      }
      continue;
    }
    if (section == None) Fail(where, "text outside a section");
    if (section == Typed) {
      body += line.substr(first);
      body += '\n';
      continue;
    }
    size_t idEnd = line.find_first_of(" \t", first);
    size_t quote = line.find('"', first);
    if (idEnd == std::string::npos || quote == std::string::npos) Fail(where, "expected ID \"text\"");
    uint16_t id = ParseId(line.substr(first, idEnd - first), where);
    if (res.strings.count(id)) Fail(where, "duplicate string " + std::to_string(id));
    res.strings[id] = ParseQuoted(line, quote, where);
  }
  finish();
}

void ReadBinaryManifest(const std::string& path, std::vector<Language>& languages) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot open");
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo);
    std::istringstream words(line);
    std::string type, id, file, language;
    if (!(words >> type)) continue;
    if (!(words >> id >> file)) Fail(where, "expected TYPE ID FILE [LANGUAGE]");
    words >> language;
    auto it = std::find_if(languages.begin(), languages.end(), [&](const Language& l) { return l.code == language; });
    if (it == languages.end()) Fail(where, "no catalogue for the language '" + language + "'");
    Resources& res = it->res;
    std::ifstream data(file, std::ios::binary);
    if (!data) Fail(where, "cannot open " + file);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(data)), std::istreambuf_iterator<char>());
    auto key = std::make_pair(type, ParseId(id, where));
    if (res.typed.count(key)) Fail(where, "duplicate resource " + type + " " + id);
    res.typed[key] = std::move(bytes);
  }
}

// One language's tables: arrays named with `prefix`, and the two tables' definitions.
void WriteTables(std::ostringstream& out, const Resources& res, const std::string& prefix, std::ostringstream& tables) {
  out << "namespace {\n";
  int n = 0;
  for (const auto& [id, text] : res.strings) {
    out << "const char16_t " << prefix << "s" << n++ << "[] = {";
    for (char16_t c : text) out << static_cast<unsigned>(c) << ",";
    out << "0};\n";
  }
  n = 0;
  for (const auto& [key, bytes] : res.typed) {
    out << "const uint8_t " << prefix << "r" << n++ << "[] = {";
    int col = 0;
    for (uint8_t b : bytes) {
      out << static_cast<unsigned>(b) << ",";
      if (++col == 32) {
        out << "\n";
        col = 0;
      }
    }
    out << "0};\n";
  }
  out << "}  // namespace\n";
  tables << "const BuiltinString " << prefix << "Strings[] = {\n";
  n = 0;
  for (const auto& [id, text] : res.strings)
    tables << "  {" << id << ", " << prefix << "s" << n++ << ", " << text.size() << "},\n";
  if (res.strings.empty()) tables << "  {0, nullptr, 0},\n";
  tables << "};\nconst size_t " << prefix << "StringCount = " << res.strings.size() << ";\n";
  tables << "const BuiltinResource " << prefix << "Resources[] = {\n";
  n = 0;
  for (const auto& [key, bytes] : res.typed)
    tables << "  {\"" << key.first << "\", " << key.second << ", " << prefix << "r" << n++ << ", " << bytes.size()
           << "},\n";
  if (res.typed.empty()) tables << "  {\"\", 0, nullptr, 0},\n";
  tables << "};\nconst size_t " << prefix << "ResourceCount = " << res.typed.size() << ";\n";
}

void Write(const std::vector<Language>& languages, const std::string& path) {
  std::ostringstream out, tables;
  out << "// Generated by tools/rescomp from resources/ and po/; do not edit.\n"
         "#include \"platform/internal/resource_table.h\"\n\n";
  WriteTables(out, languages[0].res, "kBuiltin", tables);
  std::ostringstream list;
  list << "const BuiltinLanguage kBuiltinLanguages[] = {\n";
  for (size_t i = 1; i < languages.size(); ++i) {
    const std::string prefix = "kLanguage_" + languages[i].code + "_";
    std::ostringstream own;
    WriteTables(out, languages[i].res, prefix, own);
    tables << "namespace {\n" << own.str() << "}  // namespace\n";
    list << "  {\"" << languages[i].code << "\", " << prefix << "Strings, " << prefix << "StringCount, " << prefix
         << "Resources, " << prefix << "ResourceCount},\n";
  }
  if (languages.size() == 1) list << "  {\"\", nullptr, 0, nullptr, 0},\n";
  list << "};\nconst size_t kBuiltinLanguageCount = " << languages.size() - 1 << ";\n";
  out << "\nnamespace plat {\n" << tables.str() << list.str() << "}  // namespace plat\n";

  std::string text = out.str();
  std::string tmp = path + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary);
    if (!file) Fail(tmp, "cannot write");
    file << text;
    if (!file) Fail(tmp, "write failed");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) Fail(path, "cannot rename");
}

}  // namespace

int main(int argc, char** argv) {
  std::string outPath;
  std::vector<std::string> manifests;
  std::vector<std::string> texts;
  std::vector<std::string> catalogues;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc)
      outPath = argv[++i];
    else if (a == "--binary" && i + 1 < argc)
      manifests.push_back(argv[++i]);
    else if (a == "--catalogue" && i + 1 < argc)
      catalogues.push_back(argv[++i]);
    else
      texts.push_back(a);
  }
  if (outPath.empty()) {
    std::cerr << "usage: rescomp --out FILE.cpp [--binary MANIFEST] [--catalogue LL=FILE.po]... TEXT.txt...\n";
    return 2;
  }
  try {
    std::vector<Language> languages(1);
    std::sort(texts.begin(), texts.end());
    for (const auto& t : texts) ReadTextFile(t, languages[0].res);
    for (const auto& c : catalogues) {
      const i18n::Catalogue catalogue = i18n::ReadCatalogueArgument(c);
      if (catalogue.language.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_") !=
          std::string::npos)
        Fail(c, "a language is named by letters and '_' alone");
      Language l{catalogue.language, {}};
      for (const auto& t : texts) {
        const i18n::Localised local = i18n::LocaliseResources(t, i18n::BaseName(t), catalogue);
        for (const auto& [id, text] : local.strings) l.res.strings[id] = FromUtf8(text, t);
        for (const auto& [key, body] : local.sections)
          l.res.typed[key] = std::vector<uint8_t>(body.begin(), body.end());
      }
      languages.push_back(std::move(l));
    }
    for (const auto& m : manifests) ReadBinaryManifest(m, languages);
    Write(languages, outPath);
  } catch (const Failure& f) {
    std::cerr << "rescomp: " << f.message << "\n";
    return 1;
  } catch (const i18n::Failure& f) {
    std::cerr << "rescomp: " << f.what() << "\n";
    return 1;
  }
  return 0;
}
