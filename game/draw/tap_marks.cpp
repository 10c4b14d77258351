// The marks that show where a tap acts: the HUD's bomb and undo areas lit under the mouse
// (pressed while its button is down on them), and the title's buttons, the chosen game
// type's lit whatever the pointer does.
#include "game/app/pointer_marks.h"
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/fills.h"
#include "gfx/palette.h"
#include "gfx/screen.h"

namespace {

constexpr uint32_t kHoverColour = KLRGB(0xa8, 0xe0, 0xff);
constexpr uint32_t kLitColour = KLRGB(0xf8, 0xd0, 0x20);

enum class Look { None, Hover, Pressed };
// What the HUD's areas showed on the last frame: a mark that goes is drawn over by the whole
// board image of the next frame.
Look gBombLook = Look::None;
Look gUndoLook = Look::None;

// A frame of one pixel on the rectangle's edge, its corners left out so that it reads as
// rounded, like the art's plates.
void DrawFrame(int left, int top, int right, int bottom, uint32_t colour) {
  const auto r = [](int x, int y, int w, int h) {
    return KLRect{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h)};
  };
  const int w = right - left + 1, h = bottom - top + 1;
  KLFillRectRGB(colour, r(left + 1, top, w - 2, 1));
  KLFillRectRGB(colour, r(left + 1, bottom, w - 2, 1));
  KLFillRectRGB(colour, r(left, top + 1, 1, h - 2));
  KLFillRectRGB(colour, r(right, top + 1, 1, h - 2));
}

// Lights a button's plate: its pixels brightened towards warm white, corners left out.
void Brighten(int left, int top, int right, int bottom) {
  constexpr uint16_t kWarm = (6 << 11) | (12 << 5) | 2;  // added to each 5-6-5 pixel
  const auto fill = [](int x1, int y1, int x2, int y2) {
    KLLLFill16BPP(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                  static_cast<int16_t>(y2), kWarm, 0x4000, 256);
  };
  fill(left + 1, top, right, top + 1);
  fill(left, top + 1, right + 1, bottom);
  fill(left + 1, bottom, right, bottom + 1);
}

Look LookOf(const GameArea& area, bool acts) {
  if (!acts || !GamePointerOver(area)) return Look::None;
  return gPointerMarks.pressed && area.Contains(gPointerMarks.pressX, gPointerMarks.pressY) ? Look::Pressed
                                                                                            : Look::Hover;
}

void DrawLook(const GameArea& area, Look look) {
  if (look == Look::None) return;
  DrawFrame(area.left, area.top, area.right, area.bottom, look == Look::Pressed ? kLitColour : kHoverColour);
  const KLRect rect{static_cast<int16_t>(area.left), static_cast<int16_t>(area.top),
                    static_cast<int16_t>(area.right - area.left + 1), static_cast<int16_t>(area.bottom - area.top + 1)};
  KLUpdateScreen(&rect);
}

}  // namespace

void GameDrawHudMarks() {
  // An area is marked only while a tap on it would act: bombs held, a move to take back.
  const Look bomb = LookOf(kBombTapArea, gGameRecord.bombs > 0);
  const Look undo = LookOf(kUndoTapArea, gPlayState.undoAvailable != 0);
  if ((gBombLook != Look::None && bomb != gBombLook) || (gUndoLook != Look::None && undo != gUndoLook)) {
    GameResetBoardDrawn();
  }
  gBombLook = bomb;
  gUndoLook = undo;
  DrawLook(kBombTapArea, bomb);
  DrawLook(kUndoTapArea, undo);
}

void GameDrawTitleMarks() {
  const uint32_t chosen = gGameOptions.gameType;
  for (uint32_t type = 0; type < kTitleButtons.size(); ++type) {
    const GameArea& b = kTitleButtons[type].area;
    if (type == chosen) {
      Brighten(b.left, b.top, b.right, b.bottom);
      DrawFrame(b.left - 1, b.top - 1, b.right + 1, b.bottom + 1, kLitColour);
    } else if (GamePointerOver(b)) {
      DrawFrame(b.left - 1, b.top - 1, b.right + 1, b.bottom + 1, kHoverColour);
    }
  }
  const GameArea& i = kTitleInstructionsArea;
  if (GamePointerOver(i)) DrawFrame(i.left, i.top, i.right, i.bottom, kHoverColour);
}
