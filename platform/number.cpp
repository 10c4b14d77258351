// Whole numbers read from text, the whole text and nothing but the number.
#include <charconv>
#include <system_error>

#include "platform/plat_number.h"

namespace plat {

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max, int base) {
  // from_chars takes a '-' but no '+': a '+' is taken off here, and a sign after it refused.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace plat
