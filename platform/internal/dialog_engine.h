// Inside the platform layer: what the window core asks of the dialog engine.
#pragma once

#include <optional>

#include "platform/internal/window_manager.h"

namespace plat::detail {

// Forgets every open dialog (the windows were dropped without being destroyed).
void ResetDialogs();
// Ends every open dialog as its Cancel would (IDCANCEL): the program is being closed, and the
// close must reach the main window's loop, outside the dialogs' own.
void CancelOpenDialogs();
// A text box of the dialog that has the keyboard focus has the dialog's focus.
bool FocusedTextBox();
// The client area changed size (from oldWidth x oldHeight): every open dialog and its controls
// are placed again, as they would be had the dialog opened on the new screen.
void LayOutDialogsAgain(int oldWidth, int oldHeight);
// Where the dialog on top shows its control `id`, in device-screen pixels; none when no dialog
// is open or it has no such control.
std::optional<ClientArea> TopDialogControlRect(int id);

}  // namespace plat::detail
