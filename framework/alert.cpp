// Alerts from four-field string resources (type|title|text|buttons), and the build details.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/kl_alert.h"
#include "framework/kl_app.h"
#include "framework/kl_dialog.h"
#include "platform/plat_alert.h"
#include "platform/plat_dialog.h"
#include "platform/plat_resources.h"

namespace {

// Shows a string resource as a message box and turns the button pressed into 0 for OK or Yes, 1
// for Cancel or No, and -1 when nothing usable was shown or answered. The text is filled with
// details if there are any, cut to length, split into fields, and the first and fourth fields pick
// the icon and buttons. The views passed along point into the caller's text, which has to outlive
// the message box call.
constexpr size_t kAlertUnits = 1000;

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, which is enough for the ASCII keywords compared here.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Splits at '|' as a standard tokenizer does: runs of separators count as one.
std::vector<std::u16string_view> Fields(std::u16string_view text) {
  std::vector<std::u16string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == u'|') ++i;
    if (i == text.size()) break;
    // With no further separator find gives npos, and min brings that back to the end of the text.
    const size_t end = std::min(text.find(u'|', i), text.size());
    fields.push_back(text.substr(i, end - i));
    i = end;
  }
  return fields;
}

uint32_t IconFor(std::u16string_view type) {
  if (SameNoCase(type, u"CONFIRMATION")) return MB_ICONQUESTION;
  if (SameNoCase(type, u"WARNING")) return MB_ICONEXCLAMATION;
  if (SameNoCase(type, u"ERROR")) return MB_ICONHAND;
  if (SameNoCase(type, u"INFORMATION")) return MB_ICONASTERISK;
  return 0;
}

uint32_t ButtonsFor(std::u16string_view buttons) {
  if (SameNoCase(buttons, u"OKCancel")) return MB_OKCANCEL;
  if (SameNoCase(buttons, u"YesNo")) return MB_YESNO;
  return MB_OK;
}

// Each "%s" of the string takes the next detail, in order.
std::u16string FillIn(std::u16string_view text, const std::vector<std::u16string>& details) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
      // A '|' of a detail (a path may hold one) must not split the alert's fields.
      if (next < details.size()) {
        for (char16_t c : details[next++]) out.push_back(c == u'|' ? u'/' : c);
      }
      // Skips the 's' too. A "%s" with no detail left is dropped from the text.
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

int16_t ShowAlert(uint16_t id, std::u16string_view text) {
  // The cut to 999 units comes after the details are filled in, so a very long detail can push the
  // buttons field off the end, and the alert then fails with -1.
  if (text.size() > kAlertUnits - 1) text = text.substr(0, kAlertUnits - 1);
  if (text.empty()) return -1;
  const std::vector<std::u16string_view> fields = Fields(text);
  // Empty fields vanish in the split: "ERROR||Disk full|OK" has three fields and shows nothing.
  // Fields past the fourth are ignored.
  if (fields.size() < 4) return -1;
  const uint32_t style = MB_SETFOREGROUND | IconFor(fields[0]) | ButtonsFor(fields[3]);
  const plat::AlertSource source{id, text};
  const int answer = plat::MessageBox(gKLContext.mainWindow, fields[2], fields[1], style, &source);
  if (answer == IDOK || answer == IDYES) return 0;
  if (answer == IDCANCEL || answer == IDNO) return 1;
  return -1;
}

}  // namespace

int16_t KLAlert(uint16_t id) {
  // A dialog template of the same id takes precedence over the string.
  if (plat::HasDialogTemplate(id)) return static_cast<int16_t>(KLShowDialog(id));
  return ShowAlert(id, plat::LoadString(id));
}

int16_t KLAlertWithDetails(uint16_t id, const std::vector<std::u16string>& details) {
  const std::u16string_view resource = plat::LoadString(id);
  if (resource.empty()) return -1;
  return ShowAlert(id, FillIn(resource, details));
}

int KLShowBuildDetails(const char16_t* applicationDate, const char16_t* applicationTime) {
  std::u16string text = u"Wexa Build:\n15:01:11\nJan 12 2006\n\nApplication Build:\n";
  // A null date or time becomes an empty line, since appending a null pointer to a string is
  // undefined.
  text += applicationTime ? applicationTime : u"";
  text += u"\n";
  text += applicationDate ? applicationDate : u"";
  return plat::MessageBox(0, text, u"Build Details", MB_OK | MB_TOPMOST);
}
