// Default high-score tables from string resources ("5\nPellmark,1000\n…"), and resetting a
// table to its default.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "persistence/highscore_table.h"
#include "platform/plat_resources.h"

namespace {

// The next token of text from *at, the way a standard tokenizer splits: leading delimiters
// are skipped, so empty tokens never appear, and the delimiter that ends a token is consumed.
bool NextToken(std::u16string_view text, size_t* at, std::u16string_view delimiters, std::u16string_view* token) {
  const size_t start = text.find_first_not_of(delimiters, *at);
  if (start == std::u16string_view::npos) {
    *at = text.size();
    return false;
  }
  const size_t end = std::min(text.find_first_of(delimiters, start), text.size());
  *token = text.substr(start, end - start);
  *at = end == text.size() ? end : end + 1;
  return true;
}

// Leading spaces, an optional sign, then digits up to the first other character; the value
// is held to ±2^32 so that no digit string can overflow it.
int64_t ParseDecimal(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{1} << 32);
  }
  return negative ? -value : value;
}

uint32_t ParseUnsigned(std::u16string_view text) {
  return static_cast<uint32_t>(std::clamp<int64_t>(ParseDecimal(text), 0, UINT32_MAX));
}

}  // namespace

KLHighscoreTable* KLGetDefaultHighscoreTable(uint16_t stringId) {
  std::u16string_view text = plat::LoadString(stringId);
  text = text.substr(0, std::min(text.size(), kKLHighscoreDefaultLength));
  if (text.empty()) return nullptr;
  size_t at = 0;
  std::u16string_view line;
  if (!NextToken(text, &at, u"\n", &line)) return nullptr;
  const int64_t count = ParseDecimal(line);
  if (count < 1 || count > kKLHighscoreMaxCount) return nullptr;
  KLHighscoreTable* table = KLCreateHighscoreTable(static_cast<uint16_t>(count), false);
  if (!table) return nullptr;
  KLHighscoreEntry* entries = KLHighscoreEntries(table);
  for (int i = 0; i < table->count; ++i) {
    std::u16string_view name;
    // A name never runs over a line end.
    if (!NextToken(text, &at, u",\n", &name)) break;
    KLHighscoreEntry& entry = entries[i];
    const size_t length = std::min<size_t>(name.size(), kKLHighscoreNameLength);
    std::copy_n(name.data(), length, entry.name);
    std::u16string_view rest;
    if (!NextToken(text, &at, u"\n", &rest)) break;
    entry.score = ParseUnsigned(rest);
    const size_t comma = rest.find(u',');
    if (comma != std::u16string_view::npos) entry.extra = ParseUnsigned(rest.substr(comma + 1));
  }
  return table;
}

KLStatus KLResetHighscoreTable(KLHighscoreTable* table, uint16_t stringId) {
  if (!table) return kKLFailed;
  KLHighscoreTable* fresh = KLGetDefaultHighscoreTable(stringId);
  if (!fresh) return kKLHighscoreNoDefault;
  if (fresh->count != table->count) {
    KLFreeHighscoreTable(fresh);
    return kKLFailed;
  }
  std::memcpy(KLHighscoreEntries(table), KLHighscoreEntries(fresh),
              static_cast<size_t>(table->count) * sizeof(KLHighscoreEntry));
  table->version = fresh->version;
  table->encoding = 1;
  table->checksum = KLComputeHighscoreChecksum(table);
  KLFreeHighscoreTable(fresh);
  return kKLOk;
}
