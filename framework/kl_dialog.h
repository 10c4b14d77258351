// Modal dialogs in the phone's style: the generic procedure, running a template, and the
// pieces the framework's and the game's own dialog procedures share.
#pragma once

#include <cstdint>

#include "core/kl_types.h"

// Ends on OK (1) and Cancel (2), centres itself, turns sound on and off with the focus.
int32_t KLDialogProc(KLWindow dialog, uint32_t message, uint32_t wParam, int32_t lParam);
// Runs template id modally over the main window with KLDialogProc: its end code, or -1 when
// there is no such template.
int KLShowDialog(uint16_t templateId);
// Runs template id modally over the main window with a procedure of its own; data is kept
// with the dialog (plat::GetDialogData). The end code, or -1 without such a template.
int KLRunDialog(uint16_t templateId, int32_t (*procedure)(KLWindow, uint32_t, uint32_t, int32_t), void* data = nullptr);
// Makes the main window active again after a dialog that ran over it. A dialog that ran over
// another of ours (a command that came while that one was open) hands the keys back to it.
void KLReactivateAfterDialog(KLWindow activeBefore);

// Centres the dialog over its parent's client area (clamped to 0, size kept).
void KLCentreDialog(KLWindow dialog);
// Sizes the dialog to the whole client area and gives it the soft keys of bar barId.
KLStatus KLInitFullScreenDialog(KLWindow dialog, int16_t barId);
// WM_SETFOCUS turns sound output on while the main window exists; WM_KILLFOCUS turns it off
// unless the focus goes to the main window (wParam names the window getting it).
void KLDialogFocusSound(uint32_t message, uint32_t wParam);
