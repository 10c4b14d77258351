// Paths between host bytes and UTF-16, byte for byte: see path_bytes.h.
#include "platform/path_bytes.h"

#include "platform/utf.h"

namespace plat {
namespace {

constexpr char16_t kByteEscape = 0xDC00;  // + the byte, for bytes 0x80 … 0xFF

bool IsEscape(char16_t c) { return c >= kByteEscape + 0x80 && c <= kByteEscape + 0xFF; }

// The length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
size_t SequenceAt(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return 1;
  size_t extra = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k <= extra; ++k) {
    if (i + k >= text.size()) return 0;
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (next < low || next > high) return 0;
    low = 0x80;
    high = 0xBF;
  }
  return extra + 1;
}

}  // namespace

std::u16string PathToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = SequenceAt(bytes, i);
    if (n == 0) {
      out.push_back(static_cast<char16_t>(kByteEscape + static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    out += ToUtf16(bytes.substr(i, n));
    i += n;
  }
  return out;
}

std::string PathFromUtf16(std::u16string_view path) {
  std::string out;
  out.reserve(path.size());
  size_t run = 0;  // start of the characters not yet written
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsEscape(path[i])) continue;
    out += ToUtf8(path.substr(run, i - run));
    if (i < path.size()) out.push_back(static_cast<char>(path[i] - kByteEscape));
    run = i + 1;
  }
  return out;
}

}  // namespace plat
