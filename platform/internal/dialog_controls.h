// The controls of a dialog: their state, what their messages do, and how they are drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal/dialog_template.h"
#include "platform/plat_dialog.h"
#include "platform/plat_screen.h"
#include "platform/plat_text.h"

namespace plat::detail {

struct Control {
  ControlTemplate t;
  Rect box{};  // pixels, relative to the dialog
  std::u16string text;
  size_t caret = 0;
  bool upcaseWords = false;
  int limit = 0;
  std::vector<std::u16string> items;
  int selection = LB_ERR;
  int position = 0;  // track bar
  bool checked = false;
};

// Dialog units to pixels: one unit is a hundredth of the client area's width, across and down,
// so a 100-unit dialog spans the screen at every screen size; the dialog font is as many
// units high as its point size.
int DialogUnitsToPixels(int units, int clientWidth);

bool Focusable(const Control& c);
// What a control message does; *changed when the control looks different afterwards.
int32_t ControlMessage(Control& c, uint32_t message, uint32_t wParam, int32_t lParam, bool* changed);
// Typing into an edit box: true when the text changed.
bool EditInsert(Control& c, char16_t ch);
bool EditBack(Control& c);

struct DialogFonts {
  const Font* normal;
  const Font* bold;
};
// Draws the control at its box offset by (dx, dy).
void DrawControl(PixelStore& s, const Control& c, bool focused, const DialogFonts& fonts, int dx, int dy);

// Lines of text broken to fit a width; a word too long for a line breaks after a '/' or '.'.
std::vector<std::u16string> WrapLines(const Font* font, std::u16string_view text, int width);

}  // namespace plat::detail
