// The board's drawing: atoms and announced atoms, pops and explosions frame by frame, the
// blob queue's limit, the path preview, the cursor's pace and the dirty region.
#include <gtest/gtest.h>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "gfx/fills.h"
#include "gfx/planes.h"
#include "platform/plat_clock.h"
#include "tests/game/screen_fixture.h"

namespace velbrin::test {
namespace {

class BoardDrawTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    KLDrawToScreen();
    KLDrawPlane(kPlaneBackground);
    for (int8_t& s : gGameRecord.cellState) s = kCellClean;
  }
  // The centre pixel of a cell after drawing it once and flushing the queue.
  static uint16_t DrawCellOnce(int column, int row) {
    KLDrawPlaneRect(kPlaneBackground, static_cast<int16_t>(CellPixelX(column)), static_cast<int16_t>(CellPixelY(row)),
                    static_cast<int16_t>(CellPixelX(column)), static_cast<int16_t>(CellPixelY(row)), 16, 16);
    GameDrawCell(column, row);
    GameFlushBlobs();
    return Pixel(CellPixelX(column) + 8, CellPixelY(row) + 8);
  }
};

TEST_F(BoardDrawTest, AtomsAndAnnouncedAtomsShowTheirColoursFrame) {
  BoardAt(2, 3) = -3;  // announced, colour 2
  BoardAt(4, 5) = 8;   // full, colour 7
  EXPECT_EQ(DrawCellOnce(2, 3), AtomPixel(2, kAtomFrameAnnounced));
  EXPECT_EQ(DrawCellOnce(4, 5), AtomPixel(7, kAtomFrameFull));
  EXPECT_EQ(CellStateAt(2, 3), kCellClean);
  EXPECT_EQ(CellStateAt(4, 5), kCellClean);
  EXPECT_EQ(DrawCellOnce(0, 0), kBackgroundPixel);
}

TEST_F(BoardDrawTest, MoleculeAtomPopsOverThreeRedrawsAndIsGone) {
  BoardAt(2, 3) = 4;
  CellStateAt(2, 3) = kCellPopping;
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(DrawCellOnce(2, 3), AtomPixel(3, frame));
  }
  EXPECT_EQ(BoardAt(2, 3), 0);
  EXPECT_EQ(CellStateAt(2, 3), kCellDirty);  // the background must be drawn again
  EXPECT_EQ(DrawCellOnce(2, 3), kBackgroundPixel);
  EXPECT_EQ(CellStateAt(2, 3), kCellClean);
}

TEST_F(BoardDrawTest, BombedAtomShowsSevenExplosionFramesAndIsGone) {
  BoardAt(6, 1) = 2;
  CellStateAt(6, 1) = kCellExploding;
  for (int frame = 0; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(DrawCellOnce(6, 1), AtomPixel(frame, kAtomFrameExplosion));
  }
  EXPECT_EQ(BoardAt(6, 1), 0);
  EXPECT_EQ(DrawCellOnce(6, 1), kBackgroundPixel);
}

TEST_F(BoardDrawTest, QueuingTheWholeBoardCutsAPopShort) {
  BoardAt(1, 1) = 3;
  CellStateAt(1, 1) = 2;
  BoardAt(2, 2) = -1;
  GameQueueBoard();
  EXPECT_EQ(GameQueuedBlobs(), 2);
  GameFlushBlobs();
  EXPECT_EQ(Pixel(CellPixelX(1) + 8, CellPixelY(1) + 8), AtomPixel(2, kAtomFrameFull));
  EXPECT_EQ(BoardAt(1, 1), 3);
  for (int8_t s : gGameRecord.cellState) ASSERT_EQ(s, kCellClean);
}

TEST_F(BoardDrawTest, TheHundredAndFirstQueuedAtomIsNotDrawn) {
  for (int i = 0; i < 99; ++i) GameQueueBlob(0, kAtomFrameFull, 0, 0);
  GameQueueBlob(1, kAtomFrameFull, 40, 40);  // the 100th
  GameQueueBlob(2, kAtomFrameFull, 80, 80);  // the 101st
  EXPECT_EQ(GameQueuedBlobs(), kBlobQueueLength);
  GameFlushBlobs();
  EXPECT_EQ(GameQueuedBlobs(), 0);
  EXPECT_EQ(Pixel(40, 40), AtomPixel(1, kAtomFrameFull));
  EXPECT_EQ(Pixel(80, 80), kBackgroundPixel);
}

// A path preview: an atom selected at (3, 3), the cursor moved to a free cell.
class PathPreviewTest : public BoardDrawTest {
 protected:
  void SelectAndAim(int dx, int dy) {
    BoardAt(3, 3) = 1;
    gGameCursor = {3, 3};
    GameSelectAtom(3, 3);
    GameMoveCursor(dx, dy);
  }
};

TEST_F(PathPreviewTest, OneStepPathShowsOnlyTheArrowHeadInTheTarget) {
  SelectAndAim(1, 0);
  ASSERT_EQ(gGameRecord.pathLength, 2);
  GameDrawPath();
  const int px = CellPixelX(4), py = CellPixelY(3);
  EXPECT_EQ(Pixel(px, py + 5), SpritePixel(107, 43));  // head only, left edge to centre
  EXPECT_EQ(Pixel(px + 7, py + 10), SpritePixel(114, 48));
  EXPECT_EQ(Pixel(px + 8, py + 5), kBackgroundPixel);
  EXPECT_EQ(Pixel(CellPixelX(3) + 15, py + 7), kBackgroundPixel);  // nothing in the start cell
  EXPECT_EQ(gGameRecord.pathDir[1], kStepRight);                   // the codes are put back
}

TEST_F(PathPreviewTest, LongerPathHasHalfLineLinesAndArrow) {
  SelectAndAim(0, 1);
  GameMoveCursor(0, 1);  // target (3, 5): two steps down
  ASSERT_EQ(gGameRecord.pathLength, 3);
  GameDrawPath();
  // The half line leaves the start at the top edge of (3, 4) and reaches its centre.
  EXPECT_EQ(Pixel(CellPixelX(3) + 7, CellPixelY(4)), SpritePixel(101, 20));
  // The arrow comes from the centre of (3, 4) into the centre of (3, 5).
  EXPECT_EQ(Pixel(CellPixelX(3) + 5, CellPixelY(5) - 8), SpritePixel(99, 20));
}

TEST_F(PathPreviewTest, NoPathWithTheCursorOnTheSelectedAtomOrOffTheTarget) {
  SelectAndAim(1, 0);
  gGameCursor = {3, 3};
  GameDrawPath();
  EXPECT_EQ(Pixel(CellPixelX(4), CellPixelY(3) + 5), kBackgroundPixel);
  gGameCursor = {6, 6};
  GameDrawPath();
  EXPECT_EQ(Pixel(CellPixelX(4), CellPixelY(3) + 5), kBackgroundPixel);
}

TEST_F(BoardDrawTest, CursorStepsAtMostOncePer40Milliseconds) {
  gGameRecord.phase = PhaseIdle;
  gGameCursor = {2, 2};
  plat::AdvanceClock(100);
  GameDrawCursor(2, 2);
  const int16_t first = gPlayState.animFrame;
  for (int i = 0; i < 5; ++i) GameDrawCursor(2, 2);
  EXPECT_EQ(gPlayState.animFrame, first);
  EXPECT_EQ(Pixel(CellPixelX(2), CellPixelY(2)), SpritePixel(first, 190));
  plat::AdvanceClock(30);
  GameDrawCursor(2, 2);
  EXPECT_EQ(gPlayState.animFrame, first);
  plat::AdvanceClock(10);
  GameDrawCursor(2, 2);
  EXPECT_EQ(gPlayState.animFrame, (first + 16) % 128);
  gPlayState.animFrame = 112;
  plat::AdvanceClock(40);
  GameDrawCursor(2, 2);
  EXPECT_EQ(gPlayState.animFrame, 0);
  gPlayState.animFrame = 5;  // not a frame of the cursor
  plat::AdvanceClock(40);
  GameDrawCursor(2, 2);
  EXPECT_EQ(gPlayState.animFrame, 0);
}

TEST_F(BoardDrawTest, SelectedAtomAndDestinationGetTheirBrackets) {
  BoardAt(1, 1) = 2;
  gGameCursor = {1, 1};
  GameSelectAtom(1, 1);
  gPlayState.animFrame = 32;
  gPlayState.animTime = 1u << 30;  // no step in this test
  GameDrawCursor(4, 4);
  EXPECT_EQ(Pixel(CellPixelX(1), CellPixelY(1)), SpritePixel(32, 190));
  EXPECT_EQ(Pixel(CellPixelX(4), CellPixelY(4)), SpritePixel(32, 206));
  gGameRecord.phase = PhaseMoving;
  KLDrawPlane(kPlaneBackground);
  GameDrawCursor(4, 4);
  EXPECT_EQ(Pixel(CellPixelX(4), CellPixelY(4)), kBackgroundPixel);
}

TEST_F(BoardDrawTest, DirtyRegionBoundsTheChangedCells) {
  EXPECT_FALSE(GameDirtyRegion());
  EXPECT_GT(gGameRecord.dirtyMinX, gGameRecord.dirtyMaxX);  // empty
  CellStateAt(2, 6) = kCellDirty;
  CellStateAt(5, 1) = kCellPopping;
  EXPECT_TRUE(GameDirtyRegion());
  EXPECT_EQ(gGameRecord.dirtyMinX, 2);
  EXPECT_EQ(gGameRecord.dirtyMinY, 1);
  EXPECT_EQ(gGameRecord.dirtyMaxX, 5);
  EXPECT_EQ(gGameRecord.dirtyMaxY, 6);
}

TEST_F(BoardDrawTest, RisingPopupJoinsTheRegionAndMarksItsCells) {
  ScorePopup& popup = gGameRecord.popups[0];
  popup.timer = 10;
  popup.x = 50;  // column 2
  popup.y = 70;  // looked up as a column: 3
  CellStateAt(3, 2) = kCellPopping;
  EXPECT_TRUE(GameDirtyRegion());
  EXPECT_EQ(gGameRecord.dirtyMinX, 2);
  EXPECT_EQ(gGameRecord.dirtyMaxX, 3);
  EXPECT_EQ(gGameRecord.dirtyMinY, 2);
  EXPECT_EQ(gGameRecord.dirtyMaxY, 3);
  EXPECT_EQ(CellStateAt(2, 2), kCellDirty);
  EXPECT_EQ(CellStateAt(3, 3), kCellDirty);
  EXPECT_EQ(CellStateAt(3, 2), kCellPopping);  // a pop goes on
}

TEST_F(BoardDrawTest, TravellingAtomRedrawsOnlyAroundItself) {
  BoardAt(0, 0) = 1;
  gGameCursor = {0, 0};
  GameSelectAtom(0, 0);
  for (int i = 0; i < 4; ++i) GameMoveCursor(1, 0);  // target (4, 0)
  GameBoardTap(KLPenKind::Down, 4 * 16 + 18, 31);
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  CellStateAt(8, 7) = kCellDirty;  // a change elsewhere waits for the atom
  EXPECT_TRUE(GameDirtyRegion());
  EXPECT_EQ(gGameRecord.dirtyMinX, 0);
  EXPECT_EQ(gGameRecord.dirtyMaxX, 1);
  EXPECT_EQ(gGameRecord.dirtyMinY, 0);
  EXPECT_EQ(gGameRecord.dirtyMaxY, 0);
}

}  // namespace
}  // namespace velbrin::test
