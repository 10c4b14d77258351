// The dialog engine: a window per open dialog over its owner, its controls built from the
// template, focus moved with Up/Down and values with Left/Right, typing, Back, the pointer,
// soft keys, and the nested message loop that runs it modally.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/internal/backend.h"
#include "platform/internal/device_chrome.h"
#include "platform/internal/dialog_controls.h"
#include "platform/internal/dialog_engine.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/script_hooks.h"
#include "platform/internal/soft_key_bar.h"
#include "platform/internal/ui_dump.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_dialog.h"
#include "platform/plat_menu.h"
#include "platform/plat_window.h"
#include "platform/utf.h"

namespace plat {
namespace {

// Runs dialogs as windows of one shared class, with their state in a map from window to
// OpenDialog. DialogBox builds the record, sends WM_INITDIALOG and pumps messages until the dialog
// ends; DialogWindowProc hands keys, characters and the pointer to helpers that alter a control,
// repaint and tell the dialog procedure. EndDialog just marks the record, and DialogBox removes it
// after its loop. The procedure can run any code, so after calling it a dialog must be looked up
// again by its window before it is touched.
constexpr char16_t kDialogClass[] = u"#dialog";

// Lets a unique_ptr release a font through DeleteFont, so LayOut can replace both fonts with a
// plain reset.
struct FontDeleter {
  void operator()(Font* f) const { DeleteFont(f); }
};
using FontHandle = std::unique_ptr<Font, FontDeleter>;

// The state of one open dialog. It is held by pointer, so its address stays fixed while dialogs
// open above it. The controls are filled once in DialogBox and not added to later, which keeps the
// indices here and pointers to controls valid.
struct OpenDialog {
  Window window = 0;
  Window owner = 0;
  detail::DialogTemplate t;
  std::vector<detail::Control> controls;
  DialogProc proc = nullptr;
  void* data = nullptr;
  // Where the dialog's face lies within its window's client area; the rest of the window shows the
  // dimmed owner.
  Rect rect{};
  uint32_t style = 0;
  int focus = -1;  // index into controls
  // Set by EndDialog or CancelOpenDialogs; the loop in DialogBox leaves when it sees it.
  bool ended = false;
  int code = 0;
  FontHandle normal;
  FontHandle bold;
  int pointerTrack = 0;  // a track bar being dragged: its control index + 1
  bool initialising = false;
  // A soft key was pressed and its command is on its way: what is typed after it is not the
  // dialog's (the command usually ends it) and is dropped.
  bool commandPending = false;
};

DialogOpenedHook& openedHook() {
  static DialogOpenedHook hook;
  return hook;
}

// Built at first use, so it does not depend on the order in which static objects of different
// files are constructed.
std::map<Window, std::unique_ptr<OpenDialog>>& dialogs() {
  static std::map<Window, std::unique_ptr<OpenDialog>> d;
  return d;
}

// Null for a window that is no open dialog, or no longer one. Callers use this to learn whether a
// dialog outlived a call to its procedure.
OpenDialog* Find(Window window) {
  auto it = dialogs().find(window);
  return it == dialogs().end() ? nullptr : it->second.get();
}

// The open dialog the player sees: the topmost window, if it is one.
OpenDialog* TopDialog() { return Find(detail::TopWindow()); }

// Leaves out up-down controls, which UpDown finds instead. When ids repeat, the first in template
// order wins.
detail::Control* Item(OpenDialog& d, int id) {
  for (detail::Control& c : d.controls) {
    if (c.t.id == id && c.t.kind != detail::ControlKind::UpDown) return &c;
  }
  return nullptr;
}

detail::Control* UpDown(OpenDialog& d, int id) {
  for (detail::Control& c : d.controls) {
    if (c.t.id == id && c.t.kind == detail::ControlKind::UpDown) return &c;
  }
  return nullptr;
}

// The focus may be -1, before anything has taken it, so callers must expect null.
detail::Control* Focused(OpenDialog& d) {
  return d.focus >= 0 && d.focus < static_cast<int>(d.controls.size()) ? &d.controls[d.focus] : nullptr;
}

uint16_t Shade(uint16_t p) {
  // Halves each channel: the owner shows dimmed around a dialog smaller than the screen.
  return static_cast<uint16_t>((p >> 1) & 0x7BEF);
}

// Places the dialog and its controls in the client area, their dialog units scaled to its
// width; a dialog that filled the client area fills it again.
void LayOut(OpenDialog& d, bool wasFull) {
  // The template's units stay untouched in t and are scaled afresh here, so repeated changes of
  // the screen size add up no rounding errors.
  const detail::ClientArea area = detail::GetClientArea();
  auto px = [&](int units) { return detail::DialogUnitsToPixels(units, area.width); };
  d.rect = wasFull ? Rect{0, 0, area.width, area.height}
                   : Rect{0, 0, std::min(px(d.t.width), area.width), std::min(px(d.t.height), area.height)};
  // The point size scales like other units, with a floor of 9 pixels: at width 240 a size of 5
  // gives 12, while 3 would give 7 and becomes 9.
  const int cell = std::max(9, px(d.t.pointSize));
  d.normal.reset(CreateFont({d.t.fontFace, cell, 400, false}));
  d.bold.reset(CreateFont({d.t.fontFace, cell, 700, false}));
  for (detail::Control& c : d.controls) c.box = {px(c.t.x), px(c.t.y), px(c.t.width), px(c.t.height)};
}

// Redraws the whole dialog, not just the control that changed, because controls may overlap. The
// pixels go to the window's own client store, and the backend is then told to show them.
void Paint(OpenDialog& d) {
  detail::WindowRecord* r = detail::FindRecord(d.window);
  if (!r || !r->client) return;
  PixelStore& s = *r->client;
  const bool full = d.rect.x == 0 && d.rect.y == 0 && d.rect.width >= s.width() && d.rect.height >= s.height();
  if (!full) {
    const detail::WindowRecord* owner = detail::FindRecord(d.owner);
    for (int y = 0; y < s.height(); ++y) {
      for (int x = 0; x < s.width(); ++x) {
        // A missing owner, or a place beyond its edge, counts as black, so no pixel is read
        // outside the owner's store.
        const uint16_t p = owner && owner->client && y < owner->client->height() && x < owner->client->width()
                               ? owner->client->row(y)[x]
                               : 0;
        s.row(y)[x] = Shade(p);
      }
    }
    // First a shadow two pixels down and to the right, then a frame one pixel larger on each side.
    // The white face drawn next covers all but their edges, so the order matters.
    detail::FillStoreRect(s, d.rect.x + 2, d.rect.y + 2, d.rect.width, d.rect.height, Rgb565(20, 20, 28));
    detail::FillStoreRect(s, d.rect.x - 1, d.rect.y - 1, d.rect.width + 2, d.rect.height + 2, Rgb565(24, 48, 104));
  }
  detail::FillStoreRect(s, d.rect.x, d.rect.y, d.rect.width, d.rect.height, Rgb565(255, 255, 255));
  const detail::DialogFonts fonts{d.normal.get(), d.bold.get()};
  if (!fonts.normal || !fonts.bold) return;
  // Lists first: a spinner's list lies under what it spins (a track bar in its box).
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < d.controls.size(); ++i) {
      const bool list = d.controls[i].t.kind == detail::ControlKind::List;
      if (list != (pass == 0)) continue;
      detail::DrawControl(s, d.controls[i], static_cast<int>(i) == d.focus, fonts, d.rect.x, d.rect.y);
    }
  }
  if (detail::Backend* b = detail::CurrentBackend()) b->ScreenChanged();
}

// Without a procedure the result is 0, which callers read as not handled.
int32_t Call(OpenDialog& d, uint32_t message, uint32_t wParam, int32_t lParam) {
  return d.proc ? d.proc(d.window, message, wParam, lParam) : 0;
}

// A track bar tells its dialog of every new position.
void SetTrack(OpenDialog& d, detail::Control& c, int position) {
  c.position = std::clamp(position, c.t.rangeMin, c.t.rangeMax);
  // Copied before the call, because d and c may no longer exist when the procedure returns.
  const Window window = d.window;
  const int id = c.t.id;
  Paint(d);
  if (d.initialising) return;
  // The position travels in the high half of wParam, the notification code in the low half, and
  // the control's id in lParam.
  Call(d, WM_HSCROLL, static_cast<uint32_t>(MakeLong(TB_THUMBPOSITION, c.position)), id);
  // The procedure may have altered other controls, so the dialog is drawn once more if it is still
  // there.
  if (OpenDialog* still = Find(window)) Paint(*still);
}

void SetSelection(OpenDialog& d, detail::Control& c, int selection) {
  const int count = static_cast<int>(c.items.size());
  if (count == 0) return;
  // The selection stops at the ends and does not wrap. With three items, a step from 2 to 3 is
  // brought back to 2, equals the current selection, and the procedure hears nothing.
  const int n = std::clamp(selection, 0, count - 1);
  if (n == c.selection) return;
  c.selection = n;
  const Window window = d.window;
  Paint(d);
  Call(d, WM_COMMAND, static_cast<uint32_t>(MakeLong(c.t.id, LBN_SELCHANGE)), 0);
  if (OpenDialog* still = Find(window)) Paint(*still);
}

// The mark changes before the procedure is told, so BM_GETCHECK gives it the new state. Nothing
// touches d after the call.
void Toggle(OpenDialog& d, detail::Control& c) {
  c.checked = !c.checked;
  Paint(d);
  Call(d, WM_COMMAND, static_cast<uint32_t>(MakeLong(c.t.id, BN_CLICKED)), 0);
}

void MoveFocus(OpenDialog& d, int step) {
  const int n = static_cast<int>(d.controls.size());
  if (n == 0) return;
  // Without a focus the search starts just outside the list: forward from -1 tries index 0 first,
  // backward from 0 tries n - 1.
  int f = d.focus < 0 ? (step > 0 ? -1 : 0) : d.focus;
  // At most n steps, so a dialog with nothing focusable keeps its focus as it was. Adding n keeps
  // the remainder from turning negative when stepping back from 0.
  for (int tries = 0; tries < n; ++tries) {
    f = (f + step + n) % n;
    if (detail::Focusable(d.controls[f])) {
      d.focus = f;
      break;
    }
  }
  Paint(d);
}

// The soft key's command; without a bar the dialog's keys are OK and Cancel.
void PressSoftKey(OpenDialog& d, bool left) {
  const MenuBarInfo* info = GetMenuBarInfo(detail::ShownBarOf(d.window));
  uint16_t command = left ? IDOK : IDCANCEL;
  if (info) {
    const SoftKey& key = left ? info->left : info->right;
    const SoftKey& other = left ? info->right : info->left;
    // A bar with a single key answers both presses with that key's command; with neither key
    // present the press has no effect.
    if (!key.present && !other.present) return;
    command = key.present ? key.command : other.command;
  }
  d.commandPending = true;
  // Posted, not called: the procedure runs later from the message loop, so d is still valid when
  // this returns.
  PostMessage(d.window, WM_COMMAND, command, 0);
}

// Back: the procedure may take it (the name-entry dialog hands it to the edit box); else it
// deletes before the caret, and on an empty box (or elsewhere) leaves like the right key.
void Back(OpenDialog& d) {
  const Window window = d.window;
  // The key code goes in the high half of lParam, where WM_HOTKEY carries it. A result other than
  // 0 means the procedure has taken the key.
  if (Call(d, WM_HOTKEY, 0, MakeLong(0, static_cast<int>(VK_ESCAPE))) != 0) return;
  OpenDialog* still = Find(window);
  if (!still) return;
  // EditBack fails at caret 0 even when text follows the caret, and the press then goes on to the
  // right soft key.
  if (detail::Control* c = Focused(*still); c && c->t.kind == detail::ControlKind::Edit && detail::EditBack(*c)) {
    Paint(*still);
    return;
  }
  PressSoftKey(*still, false);
}

void Key(OpenDialog& d, uint32_t key) {
  detail::Control* c = Focused(d);
  const int step = key == VK_LEFT ? -1 : 1;
  switch (key) {
    case VK_UP: MoveFocus(d, -1); break;
    case VK_DOWN: MoveFocus(d, 1); break;
    case VK_LEFT:
    case VK_RIGHT:
      if (!c) break;
      // With nothing selected, either arrow picks the first item.
      if (c->t.kind == detail::ControlKind::List)
        SetSelection(d, *c, c->selection < 0 ? 0 : c->selection + step);
      else if (c->t.kind == detail::ControlKind::TrackBar)
        SetTrack(d, *c, c->position + step);
      else if (c->t.kind == detail::ControlKind::Edit) {
        c->caret = static_cast<size_t>(
            std::clamp<int>(static_cast<int>(c->caret) + step, 0, static_cast<int>(c->text.size())));
        Paint(d);
      }
      break;
    // A focused check box uses Return for itself, so such a dialog is confirmed with the left soft
    // key.
    case VK_RETURN:
      if (c && c->t.kind == detail::ControlKind::Check)
        Toggle(d, *c);
      else
        PressSoftKey(d, true);
      break;
    case VK_ESCAPE:
    case VK_BACK: Back(d); break;
    case VK_F1: PressSoftKey(d, true); break;
    case VK_F2: PressSoftKey(d, false); break;
    default: break;
  }
}

// The right and bottom edges lie outside, so two boxes that merely touch do not both claim a
// pixel.
bool Inside(const Rect& dialog, const Rect& box, int x, int y) {
  return x >= dialog.x + box.x && x < dialog.x + box.x + box.width && y >= dialog.y + box.y &&
         y < dialog.y + box.y + box.height;
}

int TrackPosition(const OpenDialog& d, const detail::Control& c, int x) {
  const int left = d.rect.x + c.box.x + 5, right = d.rect.x + c.box.x + c.box.width - 6;
  const int span = c.t.rangeMax - c.t.rangeMin;
  // Guards the division below: a box too narrow for a channel, or an empty range, gives the lowest
  // position.
  if (right <= left || span <= 0) return c.t.rangeMin;
  // Half the divisor is added to round to the nearest position. With left 5, right 94 and a range
  // of 0 to 10, x = 54 gives (490 + 44) / 89 = 6. Points beyond the channel are clamped to its
  // ends.
  const int v = ((x - left) * span + (right - left) / 2) / (right - left);
  return c.t.rangeMin + std::clamp(v, 0, span);
}

void Pointer(OpenDialog& d, uint32_t message, int x, int y) {
  if (message == WM_MOUSEMOVE) {
    // Moves count only during a drag. The bar keeps following the pointer when it leaves the box,
    // since no hit test is made here.
    if (d.pointerTrack)
      SetTrack(d, d.controls[d.pointerTrack - 1], TrackPosition(d, d.controls[d.pointerTrack - 1], x));
    return;
  }
  if (message == WM_LBUTTONUP) {
    d.pointerTrack = 0;
    return;
  }
  // The focusable control under the pointer takes the focus; a track bar under it moves.
  int target = -1, track = -1;
  for (size_t i = 0; i < d.controls.size(); ++i) {
    const detail::Control& c = d.controls[i];
    if (!Inside(d.rect, c.box, x, y)) continue;
    if (c.t.kind == detail::ControlKind::TrackBar) track = static_cast<int>(i);
    // The first focusable control hit keeps the focus, unless a focusable track bar lies there
    // too: that one takes it from the list beneath.
    if (detail::Focusable(c) && (target < 0 || c.t.kind == detail::ControlKind::TrackBar)) target = static_cast<int>(i);
  }
  // A press beside the controls leaves the focus where it was.
  if (target < 0 && track < 0) return;
  if (target >= 0) d.focus = target;
  detail::Control* c = target >= 0 ? &d.controls[target] : nullptr;
  if (c && c->t.kind == detail::ControlKind::List) {
    // The spinner's arrows at the right end step it; a press on a track bar in it sets it.
    const int arrows = 4 * std::max(3, c->box.height / 4) + 6;
    const int right = d.rect.x + c->box.x + c->box.width;
    if (x >= right - arrows) {
      // The strip is split in two halves. A box 20 high gives a strip of 26 pixels: the left 13
      // step back, the right 13 forward.
      SetSelection(d, *c, c->selection < 0 ? 0 : c->selection + (x < right - arrows / 2 ? -1 : 1));
      return;
    }
  }
  // A track bar without a tab stop leaves the focus to the list under it, so that list's arrows
  // have been tried first and the rest of the box moves the bar.
  if (track >= 0) {
    // Set before SetTrack, whose call to the procedure may remove the dialog.
    d.pointerTrack = track + 1;
    SetTrack(d, d.controls[track], TrackPosition(d, d.controls[track], x));
    return;
  }
  if (c && c->t.kind == detail::ControlKind::Check) {
    Toggle(d, *c);
    return;
  }
  // The caret goes to the end of the text wherever in the box the press fell.
  if (c && c->t.kind == detail::ControlKind::Edit) c->caret = c->text.size();
  Paint(d);
}

int32_t DialogWindowProc(Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  OpenDialog* d = Find(window);
  // A window has no record before DialogBox stores it and after DialogBox erases it; its messages
  // then get the default handling.
  if (!d) return DefWindowProc(window, id, wParam, lParam);
  // The button's release is not listed, so a drag can still end while a command is pending.
  const bool input = id == WM_KEYDOWN || id == WM_CHAR || id == WM_LBUTTONDOWN || id == WM_MOUSEMOVE;
  if (input && d->commandPending) return 0;
  // Cleared before the procedure sees the command, so a dialog that stays open accepts typing
  // again.
  if (id == WM_COMMAND) d->commandPending = false;
  switch (id) {
    case WM_PAINT:
      BeginPaint(window);
      Paint(*d);
      EndPaint(window, nullptr);
      return 0;
    case WM_KEYDOWN: Key(*d, wParam); return 0;
    case WM_KEYUP: return 0;
    case WM_CHAR:
      if (detail::Control* c = Focused(*d); c && detail::EditInsert(*c, static_cast<char16_t>(wParam))) Paint(*d);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      // The halves are read as signed, so a point left of or above the window stays negative
      // instead of becoming a huge coordinate.
      Pointer(*d, id, static_cast<int16_t>(LoWord(static_cast<uint32_t>(lParam))),
              static_cast<int16_t>(HiWord(static_cast<uint32_t>(lParam))));
      return 0;
    default: {
      // The procedure comes first, and a result of 0 passes the message on to the default
      // handling. d is not used after the call, since it may be gone.
      const int32_t handled = Call(*d, id, wParam, lParam);
      return handled ? handled : DefWindowProc(window, id, wParam, lParam);
    }
  }
}

// The runner's `type` and `answer` reach the dialog on top.
void RegisterScriptHooks() {
  detail::SetScriptTextTyper([](const std::u16string& text, std::string* reason) {
    OpenDialog* d = TopDialog();
    if (!d) return false;
    detail::Control* c = Focused(*d);
    if (!c || c->t.kind != detail::ControlKind::Edit) {
      *reason = "the focused control of dialog " + std::to_string(d->t.id) + " is no edit box";
      return false;
    }
    // Sent as character messages, so the text obeys the same limit and capital rules as typing.
    // The box holds it only after the message loop has run.
    for (char16_t ch : text) PostMessage(d->window, WM_CHAR, ch, 1);
    return true;
  });
  // Gives 1 when the key was pressed, 0 when no dialog is on top, and -1 with a reason when the
  // bar lacks that key. PressSoftKey would fall back on the other key, which is why the test is
  // made here first.
  detail::SetScriptDialogAnswerer([](int answer, std::string* reason) {
    OpenDialog* d = TopDialog();
    if (!d) return 0;
    const bool left = answer == IDOK || answer == IDYES;
    const MenuBarInfo* info = GetMenuBarInfo(detail::ShownBarOf(d->window));
    if (info && !(left ? info->left : info->right).present) {
      *reason = std::string("dialog ") + std::to_string(d->t.id) + " has no " + (left ? "left" : "right") + " soft key";
      return -1;
    }
    PressSoftKey(*d, left);
    return 1;
  });
}

// An outer dialog still needs the hooks when a nested one closes, so they go with the last record.
void DropScriptHooksIfIdle() {
  if (!dialogs().empty()) return;
  detail::SetScriptTextTyper(nullptr);
  detail::SetScriptDialogAnswerer(nullptr);
}

}  // namespace

// Parses the template just as DialogBox does, so a malformed one counts as absent.
bool HasDialogTemplate(uint16_t id) { return detail::LoadDialogTemplate(id).has_value(); }

// Blocks until the dialog ends and returns the code given to EndDialog, or -1 when it could not
// open or was left without being ended. Calls may nest: a procedure can open another dialog, which
// runs its own loop inside this one.
int DialogBox(uint16_t templateId, Window owner, DialogProc proc, void* data) {
  detail::Backend* backend = detail::CurrentBackend();
  std::optional<detail::DialogTemplate> t = detail::LoadDialogTemplate(templateId);
  if (!backend || !t) return -1;
  // Registered at every use: stopping the platform forgets every class.
  RegisterWindowClass(kDialogClass, DialogWindowProc);
  // An owner that is no window is replaced by 0, and the dialog then has a black backdrop.
  const Window parent = IsWindow(owner) ? owner : 0;
  const Window window = CreateWindow(kDialogClass, t->title, t->title.empty() ? 0 : WS_CAPTION, parent);
  if (!window) return -1;
  auto open = std::make_unique<OpenDialog>();
  OpenDialog& d = *open;
  d.window = window;
  d.owner = parent;
  d.proc = proc;
  d.data = data;
  // The parsed template is moved out here; from now on d.t must be used.
  d.t = std::move(*t);
  for (const detail::ControlTemplate& ct : d.t.controls) {
    detail::Control c;
    c.t = ct;
    c.limit = ct.limit;
    c.position = ct.rangeMin;
    if (ct.kind == detail::ControlKind::Static || ct.kind == detail::ControlKind::Check) c.text = ct.text;
    d.controls.push_back(std::move(c));
  }
  LayOut(d, false);
  // Just the owning pointer moves, so d stays valid. The record must be in the map before
  // WM_INITDIALOG, because the procedure reaches its controls through Find.
  dialogs()[window] = std::move(open);
  RegisterScriptHooks();

  // Track bars stay quiet while the dialog initialises: opening a dialog changes nothing.
  d.initialising = true;
  Call(d, WM_INITDIALOG, 0, 0);
  if (OpenDialog* initialised = Find(window)) initialised->initialising = false;
  OpenDialog* live = Find(window);
  // Applies when the procedure has not chosen a control with SetFocusedItem.
  if (live && live->focus < 0) MoveFocus(*live, 1);
  // A dialog ended during WM_INITDIALOG is never shown; the loop below then does not start and its
  // code is returned.
  if (live && !live->ended) {
    ShowWindow(window, true);
    if (OpenDialog* shown = Find(window)) Paint(*shown);
    // An answer the script gave before the dialog opened presses its soft key now.
    if (const int answer = backend->TakeQueuedAnswer()) {
      if (OpenDialog* top = Find(window)) PressSoftKey(*top, answer == IDOK || answer == IDYES);
    }
    if (openedHook()) openedHook()(window, templateId);
  }
  Message message{};
  // Looked up anew on each turn, as handling a message may end the dialog or remove its record.
  while (Find(window) && !Find(window)->ended) {
    if (!GetMessage(message)) {
      // Quitting while the dialog is open: keep the quit for the outer loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // Ended while waiting (the program is closing, another program came to the front): what
    // came in is the outer loop's.
    if (const OpenDialog* waited = Find(window); !waited || waited->ended) {
      PostMessage(message.window, message.id, message.wParam, message.lParam);
      break;
    }
    DispatchMessage(message);
  }
  int code = -1;
  if (OpenDialog* done = Find(window)) code = done->ended ? done->code : -1;
  // The order counts. The code is read before the record goes, the hooks are checked once it is
  // gone because they wait for an empty map, and a message arriving during DestroyWindow finds no
  // dialog.
  dialogs().erase(window);
  DropScriptHooksIfIdle();
  DestroyWindow(window);
  detail::HoldBackHeldKeys();
  return code;
}

// Just marks the dialog, so a procedure may call this and go on using its controls. A second call
// before the loop looks again replaces the code.
bool EndDialog(Window dialog, int code) {
  OpenDialog* d = Find(dialog);
  if (!d) return false;
  d->ended = true;
  d->code = code;
  return true;
}

void* GetDialogData(Window dialog) {
  OpenDialog* d = Find(dialog);
  return d ? d->data : nullptr;
}

bool IsDialog(Window dialog) { return Find(dialog) != nullptr; }

Rect GetWindowRect(Window dialog) {
  if (OpenDialog* d = Find(dialog)) return d->rect;
  const Size size = GetClientSize(dialog);
  return {0, 0, size.width, size.height};
}

// Moves the face within the window, whose own size stays. The controls follow, since their boxes
// are relative to this rectangle.
bool MoveWindow(Window dialog, const Rect& rect) {
  OpenDialog* d = Find(dialog);
  if (!d) return false;
  d->rect = rect;
  Paint(*d);
  return true;
}

// Filling the client area has a lasting effect: LayOutDialogsAgain recognises a full dialog by its
// rectangle and lets it fill the new size too.
void InitDialogFullScreen(Window dialog) {
  const detail::ClientArea area = detail::GetClientArea();
  MoveWindow(dialog, {0, 0, area.width, area.height});
}

uint32_t GetWindowStyle(Window dialog) {
  OpenDialog* d = Find(dialog);
  return d ? d->style : 0;
}

void SetWindowStyle(Window dialog, uint32_t style) {
  if (OpenDialog* d = Find(dialog)) d->style = style;
}

int32_t SendDlgItemMessage(Window dialog, int id, uint32_t message, uint32_t wParam, int32_t lParam) {
  OpenDialog* d = Find(dialog);
  if (!d) return 0;
  // Up-down controls are looked up first and their messages end here, before the general lookup.
  if (detail::Control* spinner = UpDown(*d, id)) {
    // An up-down control's position is its list's selection.
    detail::Control* list = Item(*d, spinner->t.buddy);
    if (!list) return 0;
    if (message == UDM_GETPOS) return list->selection;
    if (message == UDM_SETPOS) {
      const int n = static_cast<int>(lParam);
      // A position outside the items keeps the old selection. The procedure is not told of this
      // change, unlike one made by key or pointer.
      list->selection = n >= 0 && n < static_cast<int>(list->items.size()) ? n : list->selection;
      Paint(*d);
    }
    return 0;
  }
  detail::Control* c = Item(*d, id);
  if (!c) return 0;
  // Goes through SetTrack so that the procedure hears of the move once initialisation is over;
  // ControlMessage would set the position silently.
  if (message == TBM_SETPOS && c->t.kind == detail::ControlKind::TrackBar) {
    SetTrack(*d, *c, static_cast<int>(lParam));
    return 0;
  }
  bool changed = false;
  const int32_t result = detail::ControlMessage(*c, message, wParam, lParam, &changed);
  if (changed) Paint(*d);
  return result;
}

bool SetDlgItemText(Window dialog, int id, std::u16string_view text) {
  OpenDialog* d = Find(dialog);
  detail::Control* c = d ? Item(*d, id) : nullptr;
  if (!c) return false;
  c->text = std::u16string(text);
  // The limit holds for text set by the program as it does for typing; 0 means no limit.
  if (c->t.kind == detail::ControlKind::Edit && c->limit > 0 && c->text.size() > static_cast<size_t>(c->limit)) {
    c->text.resize(c->limit);
  }
  c->caret = c->text.size();
  Paint(*d);
  return true;
}

// The selection is left alone, so filling a list does not choose an item. LB_ERR is returned for
// an unknown id or another kind of control.
int32_t AddListString(Window dialog, int id, std::u16string_view text) {
  OpenDialog* d = Find(dialog);
  detail::Control* c = d ? Item(*d, id) : nullptr;
  if (!c || c->t.kind != detail::ControlKind::List) return LB_ERR;
  c->items.emplace_back(text);
  Paint(*d);
  return static_cast<int32_t>(c->items.size() - 1);
}

std::u16string GetDlgItemText(Window dialog, int id) {
  OpenDialog* d = Find(dialog);
  detail::Control* c = d ? Item(*d, id) : nullptr;
  return c ? c->text : std::u16string();
}

// Lets a procedure that received Back as WM_HOTKEY pass it to the edit box. False means nothing
// was deleted, because no edit box has the focus or the caret is at the start.
bool SendBackToFocusWindow(Window dialog) {
  OpenDialog* d = Find(dialog);
  detail::Control* c = d ? Focused(*d) : nullptr;
  if (!c || !detail::EditBack(*c)) return false;
  Paint(*d);
  return true;
}

int GetFocusedItem(Window dialog) {
  OpenDialog* d = Find(dialog);
  detail::Control* c = d ? Focused(*d) : nullptr;
  return c ? c->t.id : 0;
}

bool SetFocusedItem(Window dialog, int id) {
  OpenDialog* d = Find(dialog);
  if (!d) return false;
  for (size_t i = 0; i < d->controls.size(); ++i) {
    // An id whose control cannot take the focus gives false and leaves the focus unchanged.
    if (d->controls[i].t.id == id && detail::Focusable(d->controls[i])) {
      d->focus = static_cast<int>(i);
      Paint(*d);
      return true;
    }
  }
  return false;
}

void SetDialogOpenedHook(DialogOpenedHook hook) { openedHook() = std::move(hook); }

namespace detail {

// The records stay in the map, because each DialogBox still running has to read its code and clean
// up. A dialog that has already ended keeps the code it was given.
void CancelOpenDialogs() {
  for (auto& [window, dialog] : dialogs()) {
    if (!dialog->ended) {
      dialog->ended = true;
      dialog->code = IDCANCEL;
    }
  }
}

// Asks the window that holds the focus, not the topmost one as TopDialog does.
bool FocusedTextBox() {
  OpenDialog* d = Find(GetFocus());
  const Control* c = d ? Focused(*d) : nullptr;
  return c && c->t.kind == ControlKind::Edit;
}

// Adds up three origins: the client area on the screen, the dialog in it, and the control in the
// dialog. With these at y 26, 10 and 40 the result is 76.
std::optional<ClientArea> TopDialogControlRect(int id) {
  const OpenDialog* d = TopDialog();
  if (!d) return std::nullopt;
  const ClientArea area = GetClientArea();
  for (const Control& c : d->controls) {
    if (c.t.id == id)
      return ClientArea{area.x + d->rect.x + c.box.x, area.y + d->rect.y + c.box.y, c.box.width, c.box.height};
  }
  return std::nullopt;
}

void LayOutDialogsAgain(int oldWidth, int oldHeight) {
  for (auto& [window, dialog] : dialogs()) {
    OpenDialog& d = *dialog;
    // Whether the dialog was full is judged by the old size, since its rectangle still holds the
    // old pixels until LayOut replaces them.
    LayOut(d, d.rect.x == 0 && d.rect.y == 0 && d.rect.width >= oldWidth && d.rect.height >= oldHeight);
    Paint(d);
  }
}

// Removes the records at once. A DialogBox loop still running then finds none, stops and returns
// -1.
void ResetDialogs() {
  dialogs().clear();
  SetScriptTextTyper(nullptr);
  SetScriptDialogAnswerer(nullptr);
}

void AppendDialogDump(std::string& out) {
  OpenDialog* d = TopDialog();
  if (!d) return;
  const std::string prefix = "dialog." + std::to_string(d->t.id) + ".";
  out += "dialog=" + std::to_string(d->t.id) + "\n";
  if (!d->t.title.empty()) out += prefix + "title=" + ToUtf8(d->t.title) + "\n";
  out += prefix + "focus=" + std::to_string(GetFocusedItem(d->window)) + "\n";
  for (const Control& c : d->controls) {
    const std::string name = prefix + std::to_string(c.t.id);
    switch (c.t.kind) {
      case ControlKind::Static: {
        std::string text = ToUtf8(c.text);
        // The dump has one entry per line, so line breaks within a text become spaces.
        std::replace(text.begin(), text.end(), '\n', ' ');
        out += name + ".static=" + text + "\n";
        break;
      }
      case ControlKind::Edit: out += name + ".edit=" + ToUtf8(c.text) + "\n"; break;
      case ControlKind::List:
        // The index counts from 0: the third of five items reads 2/5, followed by its text unless
        // that is empty.
        out += name + ".list=" + std::to_string(c.selection) + "/" + std::to_string(c.items.size());
        if (c.selection >= 0 && c.selection < static_cast<int>(c.items.size()) && !c.items[c.selection].empty())
          out += " " + ToUtf8(c.items[c.selection]);
        out += "\n";
        break;
      case ControlKind::Check: out += name + ".check=" + (c.checked ? "1" : "0") + "\n"; break;
      case ControlKind::TrackBar: out += name + ".trackbar=" + std::to_string(c.position) + "\n"; break;
      default: break;
    }
  }
}

}  // namespace detail

}  // namespace plat
