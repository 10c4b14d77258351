// The dialog controls: their messages, typing into the edit box, and their look (the phone's
// light face with a blue focus).
#include "platform/internal/dialog_controls.h"

#include <algorithm>

#include "platform/internal/device_chrome.h"
#include "platform/internal/icon.h"

namespace plat::detail {
namespace {

// Holds the state changes and the drawing of one dialog control at a time, without knowing the
// dialog around it. ControlMessage, EditInsert and EditBack alter a Control in place and report
// the change through a flag or their result, leaving the repaint to the caller. DrawControl picks
// the painter by the control's kind and shifts its box by the dialog's origin; the painters just
// read the control. The caret counts UTF-16 units and must stay between 0 and the text's length.
const uint16_t kInk = Rgb565(0, 0, 0);
const uint16_t kFace = Rgb565(255, 255, 255);
const uint16_t kFrame = Rgb565(150, 156, 170);
const uint16_t kFocus = Rgb565(40, 90, 200);
const uint16_t kFocusFace = Rgb565(222, 232, 252);
const uint16_t kMuted = Rgb565(120, 126, 140);

// The frame lies inside the box, its last row at y + h - 1. A second call inset by one pixel, with
// w - 2 and h - 2, thickens it inwards, as DrawEdit does for the focus.
void Outline(PixelStore& s, int x, int y, int w, int h, uint16_t colour) {
  FillStoreRect(s, x, y, w, 1, colour);
  FillStoreRect(s, x, y + h - 1, w, 1, colour);
  FillStoreRect(s, x, y, 1, h, colour);
  FillStoreRect(s, x + w - 1, y, 1, h, colour);
}

// A small solid triangle pointing left (dir -1) or right (dir 1), centred at (cx, cy).
void Arrow(PixelStore& s, int cx, int cy, int size, int dir, uint16_t colour) {
  // Column i is 2 * i + 1 pixels tall, counted from the tip. With size 3 and dir -1 the columns
  // lie at cx - 1, cx and cx + 1 with heights 1, 3 and 5; dir 1 mirrors them.
  for (int i = 0; i < size; ++i) {
    const int x = dir < 0 ? cx - size / 2 + i : cx + size / 2 - i;
    FillStoreRect(s, x, cy - i, 1, 2 * i + 1, colour);
  }
}

// Only a space separates words, so a letter after a hyphen starts none. The test for 0 comes first
// because at - 1 would wrap round.
bool IsWordStart(const std::u16string& text, size_t at) { return at == 0 || text[at - 1] == u' '; }

// The capital of a letter of the shipped languages' alphabets: Latin-1, Latin Extended-A
// (ł, ż, ő) and Cyrillic (ж, ё); any other character as it is.
char16_t Upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // 0xF7 is the division sign, which sits among the small letters and has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  if (c == 0xFF) return 0x178;
  // Must come before the pair rule below, which would turn the odd 0x131 into 0x130, the dotted
  // capital.
  if (c == 0x131) return u'I';  // the dotless i
  // Latin Extended-A pairs a capital with its small letter: capitals on even code points up
  // to U+0137 and from U+014A, on odd ones between (Ĺ … Ň, Ź … Ž).
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & 1 ? static_cast<char16_t>(c - 1) : c;
  // Here the small letter is the even one: U+017A becomes U+0179, while an odd code point is
  // already a capital.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c & 1 ? c : static_cast<char16_t>(c - 1);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

// Lines are drawn from the top without a check of the height; the clip rectangle is what keeps a
// long text inside the box.
void DrawStatic(PixelStore& s, const Control& c, const Font* font, int x, int y) {
  const ClipRect clip{x, y, c.box.width, c.box.height};
  int lineY = y;
  for (const std::u16string& line : WrapLines(font, c.text, c.box.width)) {
    DrawText(s, font, kInk, x, lineY, line, &clip);
    lineY += FontCellHeight(font);
  }
}

void DrawEdit(PixelStore& s, const Control& c, bool focused, const Font* font, int x, int y) {
  const int w = c.box.width, h = c.box.height;
  FillStoreRect(s, x, y, w, h, kFace);
  Outline(s, x, y, w, h, focused ? kFocus : kFrame);
  if (focused) Outline(s, x + 1, y + 1, w - 2, h - 2, kFocus);
  const int cell = FontCellHeight(font);
  const int textY = y + (h - cell) / 2;
  // Keep the caret in view: the text slides left when it is longer than the box.
  const int caretX = MeasureText(font, std::u16string_view(c.text).substr(0, c.caret)).width;
  // Leaves four pixels at each side. In a box 60 wide room is 52, so a caret at 70 gives a shift
  // of 18: the text starts at x - 14 and the caret lands at x + 56.
  const int room = w - 8;
  const int shift = std::max(0, caretX - room);
  const ClipRect clip{x + 2, y + 2, w - 4, h - 4};
  DrawText(s, font, kInk, x + 4 - shift, textY, c.text, &clip);
  if (focused) FillStoreRect(s, x + 4 - shift + caretX, textY + 1, 1, cell - 1, kInk);
}

void DrawList(PixelStore& s, const Control& c, bool focused, const Font* font, int x, int y) {
  const int w = c.box.width, h = c.box.height;
  FillStoreRect(s, x, y, w, h, focused ? kFocusFace : kFace);
  Outline(s, x, y, w, h, focused ? kFocus : kFrame);
  const uint16_t arrows = focused ? kFocus : kMuted;
  // A box 80 wide and 20 high gives size 5, arrows centred at x + 63 and x + 74, and 54 pixels for
  // the text. Pointer in the dialog engine works out the arrow strip from the same formula, so the
  // two must change together.
  const int size = std::max(3, h / 4);
  const int cy = y + h / 2;
  // The spinner's arrows sit together at the right end, as the phone draws them.
  Arrow(s, x + w - 3 * size - 2, cy, size, -1, arrows);
  Arrow(s, x + w - size - 1, cy, size, 1, arrows);
  // A negative selection means that nothing is chosen, and the box then shows no text.
  if (c.selection >= 0 && c.selection < static_cast<int>(c.items.size())) {
    const ClipRect clip{x + 2, y, w - 4 * size - 6, h};
    DrawText(s, font, kInk, x + 5, y + (h - FontCellHeight(font)) / 2, c.items[c.selection], &clip);
  }
}

void DrawCheck(PixelStore& s, const Control& c, bool focused, const Font* font, int x, int y) {
  const int w = c.box.width, h = c.box.height;
  if (focused) FillStoreRect(s, x, y, w, h, kFocusFace);
  const int side = std::min(h - 2, FontCellHeight(font) - 1);
  const int bx = x + 2, by = y + (h - side) / 2;
  FillStoreRect(s, bx, by, side, side, kFace);
  Outline(s, bx, by, side, side, focused ? kFocus : kFrame);
  if (c.checked) {
    // A tick: a short stroke down to the right, then a long one up to the far corner.
    const int x0 = bx + 2, y0 = by + side / 2 - 1;
    // Together the legs span side - 4 columns, leaving two free at each side. For side 12 the
    // short leg takes 2 columns and the long one 6, climbing from by + 6 to by + 1.
    const int shortLeg = std::max(2, (side - 4) / 3);
    const int longLeg = side - 4 - shortLeg;
    for (int i = 0; i < shortLeg; ++i) FillStoreRect(s, x0 + i, y0 + i, 1, 2, kInk);
    for (int i = 0; i < longLeg; ++i) FillStoreRect(s, x0 + shortLeg + i, y0 + shortLeg - i - 1, 1, 2, kInk);
  }
  const ClipRect clip{x, y, w, h};
  DrawText(s, font, kInk, bx + side + 5, y + (h - FontCellHeight(font)) / 2, c.text, &clip);
}

void DrawTrackBar(PixelStore& s, const Control& c, bool focused, int x, int y) {
  const int w = c.box.width, h = c.box.height;
  // Without a border no background is painted, so a bar laid over a list leaves that list's face
  // visible around the channel.
  if (c.t.border) {
    if (focused) FillStoreRect(s, x, y, w, h, kFocusFace);
    Outline(s, x, y, w, h, focused ? kFocus : kFrame);
  }
  // At least 1 because it divides below; an empty range puts the thumb at the left end.
  const int span = std::max(1, c.t.rangeMax - c.t.rangeMin);
  // TrackPosition in the dialog engine uses the same insets of 5 and 6 to turn a press into a
  // position; if they differ, the thumb no longer follows the pointer.
  const int left = x + 5, right = x + w - 6;
  const int channelY = y + h / 2 - 2;
  FillStoreRect(s, left, channelY, right - left + 1, 3, Rgb565(190, 196, 210));
  FillStoreRect(s, left, channelY, right - left + 1, 1, Rgb565(120, 126, 140));
  // One tick per position, both ends included. With left 5, right 94 and span 10, position 3 falls
  // at 5 + 89 * 3 / 10 = 31.
  for (int v = 0; v <= span; ++v) {
    const int tx = left + (right - left) * v / span;
    FillStoreRect(s, tx, y + h - 3, 1, 2, kMuted);
  }
  const int pos = std::clamp(c.position, c.t.rangeMin, c.t.rangeMax) - c.t.rangeMin;
  const int thumbX = left + (right - left) * pos / span;
  const int thumbH = std::max(6, h - 6);
  const int thumbY = y + (h - thumbH) / 2 - 1;
  // A borderless bar has no frame to show the focus and keeps the blue thumb throughout.
  FillStoreRect(s, thumbX - 3, thumbY, 7, thumbH, focused || !c.t.border ? kFocus : kMuted);
  FillStoreRect(s, thumbX - 2, thumbY + 1, 5, 1, Rgb565(150, 180, 240));
  // The filled part of the channel up to the thumb.
  FillStoreRect(s, left, channelY + 1, std::max(0, thumbX - 3 - left), 2, Rgb565(90, 140, 230));
}

}  // namespace

// A unit is a hundredth of the client width, for heights as well, so a template keeps its
// proportions. Halves round away from zero on both sides: at width 240, 7 units give 1680 and then
// 17, and -7 give -17.
int DialogUnitsToPixels(int units, int clientWidth) {
  const int scaled = units * clientWidth;
  return scaled >= 0 ? (scaled + 50) / 100 : -((-scaled + 50) / 100);
}

// The parser gives an up-down control no tab stop, so the focus passes it by and lands on its
// list.
bool Focusable(const Control& c) {
  return c.t.tabStop && c.t.kind != ControlKind::Static && c.t.kind != ControlKind::Icon;
}

// Answers the messages of the control's own kind; others return 0 and change nothing. *changed
// asks for a repaint and is set by a setter even when the new value equals the old one.
int32_t ControlMessage(Control& c, uint32_t message, uint32_t wParam, int32_t lParam, bool* changed) {
  *changed = false;
  switch (c.t.kind) {
    case ControlKind::List:
      if (message == LB_ADDSTRING) {
        c.items.emplace_back();
        *changed = true;
        return static_cast<int32_t>(c.items.size() - 1);
      }
      if (message == LB_SETCURSEL) {
        const int n = static_cast<int>(wParam);
        *changed = true;
        // A wParam of all ones turns into -1 and clears the selection, as does an index past the
        // end. With three items, 0 to 2 are accepted.
        if (n < 0 || n >= static_cast<int>(c.items.size())) {
          c.selection = LB_ERR;
          return LB_ERR;
        }
        c.selection = n;
        return n;
      }
      if (message == LB_GETCURSEL) return c.selection;
      if (message == LB_GETCOUNT) return static_cast<int32_t>(c.items.size());
      return 0;
    case ControlKind::Check:
      if (message == BM_GETCHECK) return c.checked ? 1 : 0;
      if (message == BM_SETCHECK) {
        c.checked = wParam == 1;
        *changed = true;
      }
      return 0;
    case ControlKind::TrackBar:
      if (message == TBM_GETPOS) return c.position;
      if (message == TBM_SETPOS) {
        c.position = std::clamp(lParam, static_cast<int32_t>(c.t.rangeMin), static_cast<int32_t>(c.t.rangeMax));
        *changed = true;
      }
      if (message == TBM_SETRANGE) {
        // Both ends arrive as signed 16-bit halves, the minimum in the low one; the cast restores
        // the sign, so 0xFFFB is -5.
        c.t.rangeMin = static_cast<int16_t>(LoWord(static_cast<uint32_t>(lParam)));
        // A maximum below the minimum is raised to it, since std::clamp is undefined when its
        // bounds are reversed.
        c.t.rangeMax = std::max<int>(c.t.rangeMin, static_cast<int16_t>(HiWord(static_cast<uint32_t>(lParam))));
        c.position = std::clamp(c.position, c.t.rangeMin, c.t.rangeMax);
        *changed = true;
      }
      return 0;
    case ControlKind::Edit:
      if (message == EM_LIMITTEXT) {
        c.limit = static_cast<int>(wParam);
        if (c.limit > 0 && c.text.size() > static_cast<size_t>(c.limit)) c.text.resize(c.limit);
        // The text may just have been cut; a caret left beyond its end would make the next insert
        // throw.
        c.caret = std::min(c.caret, c.text.size());
        *changed = true;
      }
      if (message == CEM_UPCASEALLWORDS) c.upcaseWords = true;
      return 0;
    default: return 0;
  }
}

bool EditInsert(Control& c, char16_t ch) {
  // Control characters are refused because Return and Backspace do their work as keys and must not
  // also enter the text.
  if (c.t.kind != ControlKind::Edit || ch < u' ' || ch == 0x7F) return false;
  if (c.limit > 0 && c.text.size() >= static_cast<size_t>(c.limit)) return false;
  if (c.upcaseWords && IsWordStart(c.text, c.caret)) ch = Upper(ch);
  c.text.insert(c.caret, 1, ch);
  ++c.caret;
  return true;
}

// False at caret 0 is a signal as well: the dialog engine's Back then presses the right soft key.
bool EditBack(Control& c) {
  if (c.t.kind != ControlKind::Edit || c.caret == 0) return false;
  c.text.erase(c.caret - 1, 1);
  --c.caret;
  return true;
}

// Fills each line greedily with words. An empty paragraph still gives a line, so "a\n\nb" yields
// three lines and an empty text one.
std::vector<std::u16string> WrapLines(const Font* font, std::u16string_view text, int width) {
  std::vector<std::u16string> lines;
  // Without a font nothing can be measured, so everything fits and only '\n' breaks lines.
  auto fits = [&](std::u16string_view s) { return !font || MeasureText(font, s).width <= width; };
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u'\n', start);
    std::u16string_view paragraph = text.substr(start, end == text.npos ? text.npos : end - start);
    std::u16string line;
    while (!paragraph.empty()) {
      const size_t space = paragraph.find(u' ');
      std::u16string_view word = paragraph.substr(0, space);
      paragraph = space == paragraph.npos ? std::u16string_view() : paragraph.substr(space + 1);
      const std::u16string candidate = line.empty() ? std::u16string(word) : line + u" " + std::u16string(word);
      if (fits(candidate)) {
        line = candidate;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // A word wider than the line breaks after its last '/' or '.' that fits.
      while (!fits(word)) {
        size_t cut = 0;
        // Runs through the whole word so that the last fitting mark wins: "www/one.two" breaks
        // after the dot if "www/one." fits, else after the slash.
        for (size_t i = 1; i < word.size(); ++i) {
          if ((word[i - 1] == u'/' || word[i - 1] == u'.') && fits(word.substr(0, i))) cut = i;
        }
        // With no usable mark the word is cut by width, taking at least one character so that a
        // glyph wider than the line cannot stall the loop.
        if (cut == 0) {
          cut = 1;
          while (cut < word.size() && fits(word.substr(0, cut + 1))) ++cut;
        }
        lines.emplace_back(word.substr(0, cut));
        word = word.substr(cut);
      }
      // The rest of the word opens the next line, where later words may still join it.
      line = std::u16string(word);
    }
    lines.push_back(line);
    if (end == text.npos) break;
    start = end + 1;
  }
  return lines;
}

void DrawControl(PixelStore& s, const Control& c, bool focused, const DialogFonts& fonts, int dx, int dy) {
  const int x = c.box.x + dx, y = c.box.y + dy;
  switch (c.t.kind) {
    case ControlKind::Static: DrawStatic(s, c, fonts.normal, x, y); break;
    case ControlKind::Icon:
      if (auto icon = LoadIcon(static_cast<uint16_t>(c.t.resource))) {
        // The icon is drawn as the largest square the box can hold, from its top left corner.
        const int side = std::min(c.box.width, c.box.height);
        DrawIcon(s, *icon, x, y, side, side);
      }
      break;
    case ControlKind::Edit: DrawEdit(s, c, focused, fonts.normal, x, y); break;
    case ControlKind::List: DrawList(s, c, focused, fonts.normal, x, y); break;
    case ControlKind::Check: DrawCheck(s, c, focused, fonts.normal, x, y); break;
    case ControlKind::TrackBar: DrawTrackBar(s, c, focused, x, y); break;
    // An up-down control has no picture of its own: its list draws the arrows.
    case ControlKind::UpDown:
    case ControlKind::SipPref: break;
  }
}

}  // namespace plat::detail
