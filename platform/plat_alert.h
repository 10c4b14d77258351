// The modal alert, drawn in the device screen as the phone draws one: icon, caption, text,
// and its buttons on the soft keys. Main-window messages keep flowing while it is open.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/plat_types.h"

namespace plat {

// Where an alert came from, for the scripted runner's record of alerts: the string
// resource id and the four-field string. id 0 for alerts that have none.
struct AlertSource {
  uint16_t id;
  std::u16string_view text;
};

// style: MB_OK / MB_OKCANCEL / MB_YESNO, an MB_ICON… kind, MB_SETFOREGROUND, MB_TOPMOST.
// Returns IDOK, IDCANCEL, IDYES or IDNO, or 0 when no alert could be shown.
int MessageBox(Window owner, std::u16string_view text, std::u16string_view caption, uint32_t style,
               const AlertSource* source = nullptr);

// Tests and tools: answers every alert shown on the headless backend (IDOK, IDYES …) in
// place of the script, seeing its id, four-field source and style. Empty to remove.
using AlertAnswerer = std::function<int(uint16_t id, std::u16string_view source, uint32_t style)>;
void SetAlertAnswerer(AlertAnswerer answerer);
bool HasAlertAnswerer();

}  // namespace plat
