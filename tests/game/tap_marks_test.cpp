// The hover marks: the mouse over the HUD's bomb and undo areas lights them while a tap there
// would act, a press on them shows pressed, the marks go when the mouse does, and a hover
// changes nothing of the game; the title lights the chosen game type's button.
#include <gtest/gtest.h>

#include <cstring>

#include "game/app/pointer_marks.h"
#include "game/app/title_buttons.h"
#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "gfx/palette.h"
#include "tests/game/input_fixture.h"

namespace velbrin::test {
namespace {

const uint16_t kHover = KLColourTo565(KLRGB(0xa8, 0xe0, 0xff));
const uint16_t kLit = KLColourTo565(KLRGB(0xf8, 0xd0, 0x20));

class TapMarksTest : public InputTest {
 protected:
  // Pointer messages as the platform sends them: client-area pixels are game pixels here.
  static void Hover(int x, int y) { Send(WM_MOUSEMOVE, 0, plat::MakeLong(x, y)); }
  // The colour of an area's top edge, just inside its rounded corner.
  static uint16_t TopEdge(const GameArea& a) { return Pixel(a.left + 2, a.top); }
};

TEST_F(TapMarksTest, BombAndUndoAreasLightUnderTheMouseWhileATapThereWouldAct) {
  StartGame(GameTypeEasy);
  gGameRecord.bombs = 0;
  gPlayState.undoAvailable = 0;
  Hover(10, 10);
  Frames(2);
  EXPECT_NE(TopEdge(kBombTapArea), kHover) << "no bombs to set off";
  gGameRecord.bombs = 5;
  Frames(1);
  EXPECT_EQ(TopEdge(kBombTapArea), kHover);
  EXPECT_NE(TopEdge(kUndoTapArea), kHover);
  // Over the undo area with a move to take back; the bomb area's mark goes.
  gPlayState.undoAvailable = 1;
  Hover(80, 10);
  Frames(2);
  EXPECT_EQ(TopEdge(kUndoTapArea), kHover);
  EXPECT_NE(TopEdge(kBombTapArea), kHover);
  EXPECT_NE(TopEdge(kBombTapArea), kLit);
  // Off the areas (the window left): no mark anywhere.
  Hover(-1, -21);
  Frames(2);
  EXPECT_NE(TopEdge(kUndoTapArea), kHover);
}

TEST_F(TapMarksTest, APressOnAnAreaShowsPressedUntilReleased) {
  StartGame(GameTypeEasy);
  gGameRecord.bombs = 0;
  gPlayState.undoAvailable = 1;
  Hover(80, 10);
  Frames(1);
  // The press on the undo area takes the move back, so the area no longer acts: to see the
  // pressed look the press is noted alone, as the first half of a click is.
  GameTrackPointer(KLPenKind::Down, 80, 10);
  Frames(1);
  EXPECT_EQ(TopEdge(kUndoTapArea), kLit);
  GameTrackPointer(KLPenKind::Up, 80, 10);
  Frames(1);
  EXPECT_EQ(TopEdge(kUndoTapArea), kHover);
}

TEST_F(TapMarksTest, AHoverChangesNothingOfTheGame) {
  StartGame(GameTypeEasy);
  Frames(2);
  const GameRecord before = gGameRecord;
  for (int x = 0; x < 176; x += 7) Hover(x, 60 + x / 3);
  EXPECT_EQ(std::memcmp(&before, &gGameRecord, sizeof before), 0);
  EXPECT_EQ(KLGetState(), StatePlaying);
}

TEST_F(TapMarksTest, TheTitleLightsTheChosenButtonAndTheOneUnderTheMouse) {
  ASSERT_EQ(KLGetState(), StateTitle);
  for (uint32_t chosen : {0u, 1u, 2u}) {
    SCOPED_TRACE(chosen);
    gGameOptions.gameType = static_cast<GameType>(chosen);
    const uint32_t other = (chosen + 1) % 3;
    const GameArea o = GameTitleButtonOf(other).area;
    Hover(o.left + 10, o.top + 5);
    GameDrawTitle();
    for (uint32_t type = 0; type < 3; ++type) {
      const GameArea b = GameTitleButtonOf(type).area;
      const uint16_t frame = Pixel(b.left - 1, b.top + 5);  // its left edge: no other frame shares it
      if (type == chosen) {
        EXPECT_EQ(frame, kLit) << type;
      } else if (type == other) {
        EXPECT_EQ(frame, kHover) << type;
      } else {
        EXPECT_NE(frame, kLit) << type;
        EXPECT_NE(frame, kHover) << type;
      }
    }
  }
  // Hovering changes neither the chosen type nor the screen.
  EXPECT_EQ(gGameOptions.gameType, 2u);
  EXPECT_EQ(KLGetState(), StateTitle);
}

}  // namespace
}  // namespace velbrin::test
