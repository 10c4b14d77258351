// Reads dialog templates: one line per property or control, words and quoted texts.
#include "platform/internal/dialog_template.h"

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

#include "platform/plat_number.h"
#include "platform/plat_resources.h"
#include "platform/utf.h"

namespace plat::detail {
namespace {

// Splits a line into words; a quoted text (escapes \n \" \\) is one word.
bool Words(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted) {
  // Both vectors grow together, one entry per word, so the parser can ask whether word i was
  // quoted: title 5 is refused, title "5" is accepted.
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        // A backslash at the very end of the line has nothing to escape and is kept as it is; the
        // text then counts as unterminated.
        if (line[i] == '\\' && i + 1 < line.size()) {
          const char e = line[i + 1];
          // Apart from n, an escaped character stands for itself, which covers the quote and the
          // backslash.
          word += e == 'n' ? '\n' : e;
          i += 2;
        } else {
          word += line[i++];
        }
      }
      if (i >= line.size()) return false;
      ++i;
      // Pushed even when empty, so "" can serve as a control's text.
      words->push_back(word);
      quoted->push_back(true);
      continue;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    words->push_back(word);
    quoted->push_back(false);
  }
  return true;
}

// On failure *out keeps its value. The range given to ParseInteger makes the cast lossless.
bool Number(const std::string& s, int* out) {
  const std::optional<int64_t> v = ParseInteger(s, INT32_MIN, INT32_MAX);
  if (v) *out = static_cast<int>(*v);
  return v.has_value();
}

}  // namespace

// The first error ends the parse and yields nothing, so a caller gets no half-read template. A
// repeated property replaces the earlier one. Controls keep the order of their lines, which
// becomes the order of focus and, within each drawing pass, of painting.
std::optional<DialogTemplate> ParseDialogTemplate(std::string_view text, std::string* error) {
  static const std::map<std::string, ControlKind> kinds = {
      {"static", ControlKind::Static},     {"icon", ControlKind::Icon},      {"edit", ControlKind::Edit},
      {"list", ControlKind::List},         {"updown", ControlKind::UpDown},  {"check", ControlKind::Check},
      {"trackbar", ControlKind::TrackBar}, {"sippref", ControlKind::SipPref}};
  DialogTemplate t;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNo = 0;
  // Reads lineNo by reference, so a message names the line in hand; for the checks after the loop
  // that is the last line.
  auto fail = [&](const std::string& what) -> std::optional<DialogTemplate> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    std::vector<std::string> w;
    std::vector<bool> quoted;
    if (!Words(line, &w, &quoted)) return fail("unterminated text");
    // Blank lines are skipped but counted, which keeps the reported numbers right.
    if (w.empty()) continue;
    const std::string& name = w[0];
    if (name == "title") {
      if (w.size() != 2 || !quoted[1]) return fail("title needs one quoted text");
      t.title = ToUtf16(w[1]);
      continue;
    }
    if (name == "size") {
      if (w.size() != 3 || !Number(w[1], &t.width) || !Number(w[2], &t.height) || t.width <= 0 || t.height <= 0)
        return fail("size needs a width and a height");
      continue;
    }
    if (name == "font") {
      if (w.size() != 3 || !quoted[1] || !Number(w[2], &t.pointSize) || t.pointSize <= 0)
        return fail("font needs a quoted face and a point size");
      t.fontFace = ToUtf16(w[1]);
      continue;
    }
    auto kind = kinds.find(name);
    if (kind == kinds.end()) return fail("no property or control '" + name + "'");
    ControlTemplate c{kind->second};
    if (w.size() < 2 || !Number(w[1], &c.id)) return fail(name + " needs an id");
    size_t next = 2;
    // An up-down control has no box of its own, just its id and that of its list.
    if (c.kind == ControlKind::UpDown) {
      if (w.size() != 3 || !Number(w[2], &c.buddy)) return fail("updown needs the id of its list");
      t.controls.push_back(c);
      continue;
    }
    // A position may be negative, a size may not.
    if (w.size() < 6 || !Number(w[2], &c.x) || !Number(w[3], &c.y) || !Number(w[4], &c.width) ||
        !Number(w[5], &c.height) || c.width < 0 || c.height < 0)
      return fail(name + " needs X Y W H");
    next = 6;
    if (c.kind == ControlKind::Static || c.kind == ControlKind::Check) {
      if (w.size() != 7 || !quoted[6]) return fail(name + " needs one quoted text");
      c.text = ToUtf16(w[6]);
      next = 7;
    } else if (c.kind == ControlKind::Icon) {
      if (w.size() != 7 || !Number(w[6], &c.resource)) return fail("icon needs its resource id");
      next = 7;
    }
    // Static, check and icon lines have exactly seven words, so nothing is left for this loop. The
    // other kinds bring their options here, in any order.
    while (next < w.size()) {
      const std::string& option = w[next++];
      // An option on the wrong kind, or with a missing or bad number, falls through to the error
      // at the end instead of being ignored. "limit 12" uses one further word, "range 0 10" two.
      if (option == "limit" && c.kind == ControlKind::Edit && next < w.size() && Number(w[next], &c.limit) &&
          c.limit >= 0) {
        ++next;
      } else if (option == "range" && c.kind == ControlKind::TrackBar && next + 1 < w.size() &&
                 Number(w[next], &c.rangeMin) && Number(w[next + 1], &c.rangeMax) && c.rangeMin <= c.rangeMax) {
        next += 2;
      } else if (option == "border") {
        c.border = true;
      } else if (option == "tabstop") {
        c.tabStop = true;
      } else {
        return fail("unexpected '" + option + "' in " + name);
      }
    }
    // Edit boxes, lists and check boxes always take the focus; track bars when they say so.
    if (c.kind == ControlKind::Edit || c.kind == ControlKind::List || c.kind == ControlKind::Check) c.tabStop = true;
    t.controls.push_back(c);
  }
  // Testing the width is enough, since a size line passes only with both numbers above zero.
  if (t.width <= 0) return fail("the template has no size");
  // Checked once all controls are known, so an updown may stand before its list. The buddy must be
  // a list; another control with that id does not count.
  for (const ControlTemplate& c : t.controls) {
    if (c.kind != ControlKind::UpDown) continue;
    bool found = false;
    for (const ControlTemplate& b : t.controls) found = found || (b.kind == ControlKind::List && b.id == c.buddy);
    if (!found) return fail("updown " + std::to_string(c.id) + " has no list " + std::to_string(c.buddy));
  }
  return t;
}

std::optional<DialogTemplate> LoadDialogTemplate(uint16_t id) {
  const std::span<const uint8_t> bytes = FindResource("DIALOG", id);
  if (bytes.empty()) return std::nullopt;
  // The error text is dropped: to the caller a malformed template looks the same as a missing one.
  auto t = ParseDialogTemplate({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, nullptr);
  // The id comes from the resource, as the text has no property for it.
  if (t) t->id = id;
  return t;
}

}  // namespace plat::detail
