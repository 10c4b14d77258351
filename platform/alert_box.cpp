// The modal alert: a window over its owner showing the icon, caption and wrapped text, with
// its buttons on the soft keys (left OK or Yes, right Cancel or No). It runs a nested message
// loop, so the owner's timers and paints go on while it is open.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/internal/backend.h"
#include "platform/internal/backends.h"
#include "platform/internal/device_chrome.h"
#include "platform/internal/platform_state.h"
#include "platform/internal/recorder.h"
#include "platform/internal/window_manager.h"
#include "platform/plat_alert.h"
#include "platform/plat_text.h"
#include "platform/plat_window.h"

namespace plat {
namespace {

constexpr char16_t kAlertClass[] = u"#alert";

// What AlertProc needs to paint and answer one alert. A result of 0 means that no button was
// chosen yet, and MessageBox loops until it changes.
struct OpenAlert {
  uint32_t style;
  std::u16string caption;
  std::u16string text;
  int result = 0;
};

// Keyed by window, so that an alert opened from within another's message loop has its own entry.
// Map entries stay in place when others are added, which keeps the reference held by AlertProc
// valid.
std::map<Window, OpenAlert>& openAlerts() {
  static std::map<Window, OpenAlert> alerts;
  return alerts;
}

uint32_t Buttons(uint32_t style) { return style & MB_TYPEMASK; }

int LeftAnswer(uint32_t style) { return Buttons(style) == MB_YESNO ? IDYES : IDOK; }

// With a lone OK button the right answer is IDOK as well, so Escape and Back also close such an
// alert.
int RightAnswer(uint32_t style) {
  switch (Buttons(style)) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}

// A word wider than the line (a file's path) is broken where it reaches the edge.
void BreakLongLine(const Font* font, std::u16string& line, int width, std::vector<std::u16string>& lines) {
  // Each turn cuts off the longest beginning that fits, but at least one character, so the loop
  // ends even when nothing fits. With characters 10 wide and a width of 45, "abcdefghij" yields
  // "abcd" and "efgh"; "ij" stays in line for the next word to join.
  while (line.size() > 1 && MeasureText(font, line).width > width) {
    size_t fit = 1;
    while (fit + 1 < line.size() && MeasureText(font, line.substr(0, fit + 1)).width <= width) ++fit;
    lines.push_back(line.substr(0, fit));
    line.erase(0, fit);
  }
}

// Breaks at spaces, and at each newline regardless of width. Every paragraph gives at least one
// line, so empty text gives one empty line and a blank paragraph keeps its height in the alert.
std::vector<std::u16string> WrapText(const Font* font, std::u16string_view text, int width) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  // The test includes start == size so that a newline at the very end yields its empty last line;
  // the loop then leaves by the break, as find returns npos.
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    const std::u16string_view paragraph =
        text.substr(start, end == std::u16string_view::npos ? text.npos : end - start);
    std::u16string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      size_t wordEnd = paragraph.find(u' ', i);
      if (wordEnd == std::u16string_view::npos) wordEnd = paragraph.size();
      std::u16string candidate = line.empty() ? std::u16string(paragraph.substr(i, wordEnd - i))
                                              : line + u" " + std::u16string(paragraph.substr(i, wordEnd - i));
      // The word is measured together with the line before it is accepted. An empty line takes any
      // word, even one too wide, and leaves the cutting to BreakLongLine.
      if (!line.empty() && MeasureText(font, candidate).width > width) {
        lines.push_back(line);
        line = std::u16string(paragraph.substr(i, wordEnd - i));
      } else {
        line = std::move(candidate);
      }
      BreakLongLine(font, line, width, lines);
      i = wordEnd + 1;
    }
    lines.push_back(line);
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// Fills one row at a time, with dx the largest whole number for which dx² + dy² stays within
// radius². For radius 5 and dy 3 that is 4, a row of 9 pixels.
void FillCircle(PixelStore& s, int cx, int cy, int radius, uint16_t colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    int dx = 0;
    while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
    detail::FillStoreRect(s, cx - dx, cy + dy, 2 * dx + 1, 1, colour);
  }
}

// The blue "i" is the default, so it also stands for an icon value that none of the tests below
// name.
void DrawIcon(PixelStore& s, uint32_t style, int x, int y) {
  const uint32_t icon = style & MB_ICONMASK;
  if (icon == 0) return;
  uint16_t colour = Rgb565(40, 90, 200);
  const char16_t* glyph = u"i";
  if (icon == MB_ICONQUESTION) glyph = u"?";
  if (icon == MB_ICONEXCLAMATION) {
    colour = Rgb565(230, 170, 0);
    glyph = u"!";
  }
  if (icon == MB_ICONHAND) {
    colour = Rgb565(200, 30, 30);
    glyph = u"\u00D7";
  }
  // The dark disc is one pixel larger in radius than the coloured one over it, which leaves a thin
  // ring as the outline.
  FillCircle(s, x + 14, y + 14, 14, Rgb565(60, 60, 60));
  FillCircle(s, x + 14, y + 14, 13, colour);
  if (const Font* font = detail::ChromeFont(true)) {
    const TextExtent e = MeasureText(font, glyph);
    DrawText(s, font, Rgb565(255, 255, 255), x + 14 - e.width / 2, y + 14 - e.height / 2, glyph);
  }
}

// Paints straight into the window's client store. MessageBox calls it before the window is shown,
// and AlertProc at each paint. Without both fonts the alert is left plain white.
void DrawAlert(Window window, const OpenAlert& alert) {
  detail::WindowRecord* r = detail::FindRecord(window);
  if (!r || !r->client) return;
  PixelStore& s = *r->client;
  s.fill(Rgb565(255, 255, 255));
  const Font* bold = detail::ChromeFont(true);
  const Font* normal = detail::ChromeFont(false);
  if (!bold || !normal) return;
  // Caption strip.
  detail::FillStoreRect(s, 0, 0, s.width(), 22, Rgb565(226, 232, 244));
  detail::FillStoreRect(s, 0, 22, s.width(), 1, Rgb565(40, 70, 140));
  const ClipRect captionClip{4, 0, s.width() - 8, 22};
  DrawText(s, bold, Rgb565(16, 40, 100), 6, (22 - FontCellHeight(bold)) / 2, alert.caption, &captionClip);
  const bool hasIcon = (alert.style & MB_ICONMASK) != 0;
  DrawIcon(s, alert.style, 6, 30);
  // The icon covers columns 6 to 34, so text beside it starts at 42; without an icon it starts at
  // the margin.
  const int textX = hasIcon ? 42 : 6;
  const int width = s.width() - textX - 4;
  const std::vector<std::u16string> lines = WrapText(normal, alert.text, width);
  const int lineHeight = FontCellHeight(normal);
  int y = 28;
  // Starts just under the caption strip. Lines that run past the bottom are cut off here, as the
  // alert neither grows nor scrolls.
  const ClipRect textClip{textX, 24, width + 2, s.height() - 24};
  for (const std::u16string& line : lines) {
    DrawText(s, normal, Rgb565(0, 0, 0), textX, y, line, &textClip);
    y += lineHeight;
  }
}

// Keys only set the result; the loop in MessageBox sees it after the dispatch and does the
// closing. A window without an entry, as during its creation and destruction, gets the default
// handling.
int32_t AlertProc(Window window, uint32_t id, uint32_t wParam, int32_t lParam) {
  auto it = openAlerts().find(window);
  if (it == openAlerts().end()) return DefWindowProc(window, id, wParam, lParam);
  OpenAlert& alert = it->second;
  switch (id) {
    case WM_PAINT:
      BeginPaint(window);
      DrawAlert(window, alert);
      EndPaint(window, nullptr);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_F1 || wParam == VK_RETURN || wParam == VK_SPACE)
        alert.result = LeftAnswer(alert.style);
      else if (wParam == VK_F2 || wParam == VK_ESCAPE || wParam == VK_BACK)
        alert.result = RightAnswer(alert.style);
      return 0;
    default: return DefWindowProc(window, id, wParam, lParam);
  }
}

// Describes an alert that came without a source of its own, for instance
// "WARNING|Title|Text|YesNo".
std::u16string SourceFor(std::u16string_view caption, std::u16string_view text, uint32_t style) {
  std::u16string type = u"NONE";
  switch (style & MB_ICONMASK) {
    case MB_ICONQUESTION: type = u"CONFIRMATION"; break;
    case MB_ICONEXCLAMATION: type = u"WARNING"; break;
    case MB_ICONHAND: type = u"ERROR"; break;
    case MB_ICONASTERISK: type = u"INFORMATION"; break;
    default: break;
  }
  const std::u16string buttons = Buttons(style) == MB_YESNO      ? u"YesNo"
                                 : Buttons(style) == MB_OKCANCEL ? u"OKCancel"
                                                                 : u"OK";
  return type + u"|" + std::u16string(caption) + u"|" + std::u16string(text) + u"|" + buttons;
}

}  // namespace

// Returns the id of the chosen button. The result is 0 if there is no backend, the button set is
// not one of the three handled, the window cannot be made, or the program quits before an answer.
int MessageBox(Window owner, std::u16string_view text, std::u16string_view caption, uint32_t style,
               const AlertSource* source) {
  detail::Backend* backend = detail::CurrentBackend();
  if (!backend) return 0;
  // Registered at every use: stopping the platform forgets every class.
  RegisterWindowClass(kAlertClass, AlertProc);
  const uint32_t buttons = Buttons(style);
  if (buttons != MB_OK && buttons != MB_OKCANCEL && buttons != MB_YESNO) return 0;

  detail::AlertRecord record{source ? source->id : uint16_t{0},
                             source ? std::u16string(source->text) : SourceFor(caption, text, style), style};
  // The window exists before it is shown so that its record is there for its first paint.
  const Window window = CreateWindow(kAlertClass, caption, 0, IsWindow(owner) ? owner : 0);
  if (!window) return 0;
  // The owner is disabled while the alert is open, as a modal window's owner is.
  const Window disabled = IsWindow(owner) ? owner : 0;
  if (disabled) SendMessage(disabled, WM_ENABLE, 0, 0);
  // Has to be stored before ShowWindow, since AlertProc paints and takes keys only for a window
  // found in the map.
  openAlerts()[window] = OpenAlert{style, std::u16string(caption), std::u16string(text), 0};
  DrawAlert(window, openAlerts()[window]);
  if (buttons == MB_OK)
    detail::SetSoftKeys(window, u"OK", u"");
  else if (buttons == MB_OKCANCEL)
    detail::SetSoftKeys(window, u"OK", u"Cancel");
  else
    detail::SetSoftKeys(window, u"Yes", u"No");
  ShowWindow(window, true);

  int result = backend->AnswerAlert(record);
  detail::RecordAlertAnswer(result);
  // A nonzero answer from the backend closes the alert without waiting for a key; 0 leaves the
  // choice to the user.
  if (result == 0) {
    Message message{};
    while (openAlerts()[window].result == 0) {
      if (!GetMessage(message)) {
        // Quitting while the alert is open: keep the quit for the outer loop.
        PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      DispatchMessage(message);
    }
    result = openAlerts()[window].result;
  }
  // Erased before DestroyWindow, so that messages sent during the destruction no longer reach a
  // finished alert. The result was copied out above.
  openAlerts().erase(window);
  // The owner is looked up again because its window may have been destroyed by a message handled
  // in the loop.
  if (disabled && IsWindow(disabled)) SendMessage(disabled, WM_ENABLE, 1, 0);
  DestroyWindow(window);
  detail::HoldBackHeldKeys();
  return result;
}

namespace {

// A static inside a function is built at the first call, so it can be set even while other globals
// are still being initialised.
AlertAnswerer& Answerer() {
  static AlertAnswerer answerer;
  return answerer;
}

}  // namespace

void SetAlertAnswerer(AlertAnswerer answerer) { Answerer() = std::move(answerer); }
bool HasAlertAnswerer() { return static_cast<bool>(Answerer()); }

namespace detail {

const AlertAnswerer& TestAlertAnswerer() { return Answerer(); }

}  // namespace detail

}  // namespace plat
