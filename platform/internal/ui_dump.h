// Inside the platform layer: the runner's `dump` lines of the open popup and dialog.
#pragma once

#include <string>

namespace plat::detail {

// "popup=BAR", "popup.highlight=COMMAND", "popup.items=…" while a popup is open.
void AppendPopupDump(std::string& out);
// "dialog=ID" and a line per control ("dialog.ID.CONTROL.KIND=VALUE") while one is open.
void AppendDialogDump(std::string& out);

}  // namespace plat::detail
