// Inside the platform layer: what the window core asks of the dialog engine.
#pragma once

namespace plat::detail {

// Forgets every open dialog (the windows were dropped without being destroyed).
void ResetDialogs();
// Ends every open dialog as its Cancel would (IDCANCEL): the program is being closed, and the
// close must reach the main window's loop, outside the dialogs' own.
void CancelOpenDialogs();
// A text box of the dialog that has the keyboard focus has the dialog's focus.
bool FocusedTextBox();

}  // namespace plat::detail
