// The settings file: one "[key path]" line per key, then one value a line:
//   "name" = hex:0a00ffff       a binary value, bytes in hex
//   "name" = "text"             a string value, UTF-8 with \" \\ \n escapes
// Lines starting with '#' are comments. The file opens with "format 2" and closes with
// "end", so a file cut short anywhere is seen to be damaged; a file without the format line
// (written before it existed) is read without that check. A UTF-8 byte-order mark that an
// editor put in front is skipped.
#include "platform/internal/registry_file.h"

#include <sstream>

#include "platform/plat_registry.h"
#include "platform/utf.h"

namespace plat::detail {
namespace {

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

// Reads a quoted string at line[pos]; advances pos past the closing quote.
std::optional<std::string> Unquote(const std::string& line, size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\') {
      if (++pos >= line.size()) return std::nullopt;
      c = line[pos];
      if (c == 'n')
        out.push_back('\n');
      else if (c == '"' || c == '\\')
        out.push_back(c);
      else
        return std::nullopt;
    } else {
      out.push_back(c);
    }
  }
  return std::nullopt;
}

void SkipSpaces(const std::string& line, size_t& pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FormatStore(const StoreKeys& keys) {
  std::ostringstream out;
  out << "format 2\n";
  out << "# Velbrin settings. Written by the program; edit only while it is not running.\n";
  out << "# The last line is \"end\": a file without it was cut short.\n";
  for (const auto& [key, values] : keys) {
    out << "\n[" << key << "]\n";
    for (const auto& [name, value] : values) {
      out << Quote(name) << " = ";
      if (value.type == REG_SZ) {
        // REG_SZ data is UTF-16 with its terminating zero.
        std::u16string text;
        for (size_t i = 0; i + 1 < value.data.size(); i += 2) {
          const char16_t c = static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
          if (c == 0) break;
          text.push_back(c);
        }
        out << Quote(ToUtf8(text)) << "\n";
      } else {
        static const char* digits = "0123456789abcdef";
        out << "hex:";
        for (uint8_t b : value.data) out << digits[b >> 4] << digits[b & 15];
        out << "\n";
      }
    }
  }
  out << "\nend\n";
  return out.str();
}

std::optional<StoreKeys> ParseStore(const std::string& text, int* errorLine) {
  StoreKeys keys;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size())
                                                                                    : text);
  std::string line;
  int lineNo = 0;
  bool formatted = false;  // "format 2" came first: "end" must close the file
  bool ended = false;
  bool anything = false;
  std::map<std::string, StoredValue>* current = nullptr;
  auto fail = [&]() -> std::optional<StoreKeys> {
    if (errorLine) *errorLine = lineNo;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t pos = 0;
    SkipSpaces(line, pos);
    if (pos == line.size() || line[pos] == '#') continue;
    const std::string word = line.substr(pos, line.find_last_not_of(" \t") + 1 - pos);
    if (ended) return fail();  // nothing may follow the end
    if (word == "format 2" && !anything) {
      formatted = anything = true;
      continue;
    }
    anything = true;
    if (word == "end" && formatted) {
      ended = true;
      continue;
    }
    if (line[pos] == '[') {
      const size_t close = line.rfind(']');
      if (close == std::string::npos || close < pos + 1) return fail();
      current = &keys[line.substr(pos + 1, close - pos - 1)];
      continue;
    }
    if (!current) return fail();
    auto name = Unquote(line, pos);
    if (!name) return fail();
    SkipSpaces(line, pos);
    if (pos >= line.size() || line[pos] != '=') return fail();
    ++pos;
    SkipSpaces(line, pos);
    StoredValue value{};
    if (line.compare(pos, 4, "hex:") == 0) {
      value.type = REG_BINARY;
      pos += 4;
      size_t end = line.find_last_not_of(" \t");
      if (end == std::string::npos || end + 1 < pos) return fail();
      const std::string hex = line.substr(pos, end + 1 - pos);
      if (hex.size() % 2 != 0) return fail();
      for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return fail();
        value.data.push_back(static_cast<uint8_t>(hi * 16 + lo));
      }
    } else {
      auto str = Unquote(line, pos);
      if (!str) return fail();
      SkipSpaces(line, pos);
      if (pos != line.size()) return fail();
      value.type = REG_SZ;
      for (char16_t c : ToUtf16(*str)) {
        value.data.push_back(static_cast<uint8_t>(c & 0xFF));
        value.data.push_back(static_cast<uint8_t>(c >> 8));
      }
      value.data.push_back(0);
      value.data.push_back(0);
    }
    (*current)[*name] = std::move(value);
  }
  if (formatted && !ended) {
    if (errorLine) *errorLine = lineNo + 1;  // the end line is missing
    return std::nullopt;
  }
  return keys;
}

}  // namespace plat::detail
