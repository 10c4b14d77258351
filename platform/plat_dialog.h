// Modal dialogs from templates: static text, icon, capitalising edit box, list box with its
// up-down spinner, check box and track bar, drawn in the client area of the device screen in
// the phone's style. The dialog procedure hears WM_INITDIALOG, WM_COMMAND (soft keys, list
// and check-box notifications), WM_HSCROLL (track bars), WM_HOTKEY (Back), focus and
// activation; ending the dialog returns its code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/plat_types.h"

namespace plat {

using DialogProc = int32_t (*)(Window dialog, uint32_t message, uint32_t wParam, int32_t lParam);

// True when a template of that id exists (type "DIALOG") and reads well.
bool HasDialogTemplate(uint16_t id);
// Runs the template modally over the owner: the dialog takes the input while the owner's other
// messages (timers, paints) keep flowing in the nested loop. data is kept with the dialog (GetDialogData). Returns the
// code given to EndDialog, or -1 when there is no such template.
int DialogBox(uint16_t templateId, Window owner, DialogProc proc, void* data = nullptr);
bool EndDialog(Window dialog, int code);
void* GetDialogData(Window dialog);
bool IsDialog(Window dialog);

// Where the dialog lies in the client area, in pixels.
struct Rect {
  int x;
  int y;
  int width;
  int height;
};
Rect GetWindowRect(Window dialog);
bool MoveWindow(Window dialog, const Rect& rect);
// Sizes the dialog to the whole client area (a full-screen dialog).
void InitDialogFullScreen(Window dialog);
// The dialog window's style bits (WS_TABSTOP …), kept for the dialog procedure.
uint32_t GetWindowStyle(Window dialog);
void SetWindowStyle(Window dialog, uint32_t style);

// The controls, by their ids.
int32_t SendDlgItemMessage(Window dialog, int id, uint32_t message, uint32_t wParam, int32_t lParam);
bool SetDlgItemText(Window dialog, int id, std::u16string_view text);
// LB_ADDSTRING with its text (the message itself adds an empty entry); the new index or LB_ERR.
int32_t AddListString(Window dialog, int id, std::u16string_view text);
std::u16string GetDlgItemText(Window dialog, int id);
// Back for the focused edit box: deletes the character before the caret.
bool SendBackToFocusWindow(Window dialog);
// The id of the control that has the focus, or 0.
int GetFocusedItem(Window dialog);
bool SetFocusedItem(Window dialog, int id);

// Tests and tools: called once a dialog is shown, before its loop runs; the input it posts is
// what the dialog then gets. Empty to remove.
using DialogOpenedHook = std::function<void(Window dialog, uint16_t templateId)>;
void SetDialogOpenedHook(DialogOpenedHook hook);

}  // namespace plat

inline constexpr uint32_t WS_TABSTOP = 0x00010000;

// List box.
inline constexpr uint32_t LB_ADDSTRING = 0x0180;
inline constexpr uint32_t LB_SETCURSEL = 0x0186;
inline constexpr uint32_t LB_GETCURSEL = 0x0188;
inline constexpr uint32_t LB_GETCOUNT = 0x018B;
inline constexpr uint32_t LBN_SELCHANGE = 1;  // high word of WM_COMMAND's word parameter
inline constexpr int32_t LB_ERR = -1;
// Check box.
inline constexpr uint32_t BM_GETCHECK = 0x00F0;
inline constexpr uint32_t BM_SETCHECK = 0x00F1;
inline constexpr uint32_t BN_CLICKED = 0;
// Track bar; it notifies its dialog with WM_HSCROLL (word parameter: TB_THUMBPOSITION in the
// low half, the position in the high half; long parameter: the track bar's id) whenever its
// position is set or moved, except while WM_INITDIALOG is being handled.
inline constexpr uint32_t TBM_GETPOS = 0x0400;
inline constexpr uint32_t TBM_SETPOS = 0x0405;
inline constexpr uint32_t TBM_SETRANGE = 0x0406;  // long parameter: MakeLong(min, max)
inline constexpr uint32_t TB_THUMBPOSITION = 4;
// Up-down control: its position is its buddy list's selection.
inline constexpr uint32_t UDM_SETPOS = 0x0467;
inline constexpr uint32_t UDM_GETPOS = 0x0468;
// Edit box.
inline constexpr uint32_t EM_LIMITTEXT = 0x00C5;
inline constexpr uint32_t CEM_UPCASEALLWORDS = 0x0401;  // capitalise the first letter of each word
