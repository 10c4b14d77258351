// Selecting, moving and dropping atoms by taps and pointer gestures; travel, arrival, cursor.
#include <cstring>

#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"
#include "tests/game/rules_fixture.h"

namespace {

// Drives the move rules through the calls that taps, the cursor and the pointer make, and checks
// the record, the cell states and the logged sounds after each. A selection takes the phase from
// idle to selected and starts a path search from that atom; a drag only adds a preview, and a
// reachable free cell starts the travel. GameMoveStep then carries the atom along the path by the
// time since lastTickTime, which the tests set back by hand to choose the distance. Arrival puts
// the atom on the board and returns to idle. Tests clear gHookLog midway so that only later sounds
// are compared.
class MovesTest : public RulesTest {
 protected:
  void SetUp() override {
    // This override replaces the fixture's own setup, so that has to be called here, before the
    // game is started on top of it.
    RulesTest::SetUp();
    StartPlay(GameTypeEasy);
  }
};

// Two atoms of colour 1 and one of colour 2 far apart; an announced atom at (6, 6).
const BoardPicture kSparse = {"1........", ".........", "....2....", ".........",
                              ".........", ".........", "......c..", "........1"};

// An atom selected while its molecule pops, pressed again once the pop has emptied its cell:
// the path search gives its own cell, and the travel of one entry still takes its step (the
// cell behind cleared, the travel sound) before it arrives there. Every record on the way is
// one the store takes back.
TEST_F(MovesTest, AnAtomSentToItsOwnCellTakesItsStepAndArrives) {
  LoadBoard(kSparse);
  // A popping cell still holds its atom for a while, so it can be selected although it is about to
  // become empty.
  CellStateAt(4, 2) = kCellPopping;
  TapCell(4, 2);
  ASSERT_EQ(gGameRecord.phase, PhaseSelected);
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
  while (BoardAt(4, 2) != 0) AnimateCells();
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));

  // A second tap on a selected atom would normally drop it. The cell is empty by now, so the tap
  // counts as a destination instead.
  TapCell(4, 2);
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  // A path has one entry more than its cost, so a cost of 0 leaves the start cell alone.
  EXPECT_EQ(gGameRecord.pathLength, 1);
  EXPECT_TRUE(GameRecordIsSound(gGameRecord)) << "a game stored in this frame would be thrown away";
  // Cleaned by hand, so that the dirty state expected at the end must come from the step or the
  // arrival.
  CellStateAt(4, 2) = kCellClean;
  gHookLog = HookLog{};

  gPlayState.lastTickTime = GameNowHundredths() - 1;
  GameMoveStep();
  // The sound is placed at (column + 1) * 16, here 80 for column 4.
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundAtomMove, 5 * 16}}));
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_EQ(BoardAt(4, 2), 2);
  EXPECT_EQ(CellStateAt(4, 2), kCellDirty);
  EXPECT_TRUE(GameRecordIsSound(gGameRecord));
}

TEST_F(MovesTest, ATapOnAnAtomSelectsItAndATapOnNothingDoesNothing) {
  LoadBoard(kSparse);
  TapCell(3, 3);
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_TRUE(gHookLog.sounds.empty());

  TapCell(4, 2);
  const GameRecord& g = gGameRecord;
  EXPECT_EQ(g.phase, PhaseSelected);
  EXPECT_EQ(g.movingColour, 2);
  EXPECT_EQ(g.selX, 4);
  EXPECT_EQ(g.selY, 2);
  EXPECT_EQ(g.destX, 4);
  EXPECT_EQ(g.moveY, 2);
  // Selecting starts the search at once: the atom's own cell is closed and the other 71 of the 72
  // cells are open.
  EXPECT_EQ(g.closedCount, 1);
  EXPECT_EQ(g.openCount, 71);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundSelect, PixelX(4)}}));
}

TEST_F(MovesTest, SelectingAnotherAtomMovesTheHighlightAndTheSecondTapDrops) {
  LoadBoard(kSparse);
  // With every cell clean, a dirty one below can only come from a tap.
  for (int8_t& s : gGameRecord.cellState) s = kCellClean;
  TapCell(0, 0);
  EXPECT_EQ(CellStateAt(0, 0), kCellDirty);
  CellStateAt(0, 0) = kCellClean;
  TapCell(4, 2);
  EXPECT_EQ(gGameRecord.selX, 4);
  EXPECT_EQ(CellStateAt(0, 0), kCellDirty);  // the old highlight is redrawn
  EXPECT_EQ(CellStateAt(4, 2), kCellDirty);
  CellStateAt(4, 2) = kCellClean;
  gHookLog = HookLog{};
  TapCell(4, 2);
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_EQ(CellStateAt(4, 2), kCellDirty);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, PixelX(4)}}));
}

TEST_F(MovesTest, AnEnclosedAtomCannotMoveAnywhere) {
  // The atom at (4, 2) has an atom on each of its four sides, so no step out of it is possible.
  LoadBoard({".........", "....2....", "...313...", "....2....", ".........", ".........", ".........", "........."});
  TapCell(4, 2);
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      if (BoardAt(x, y) == 0) {
        EXPECT_EQ(PathSearch(x, y), 127) << x << "," << y;
      }
    }
  }
  gHookLog = HookLog{};
  // An unreachable target ends the selection instead of keeping it, and the atom stays where it
  // was.
  TapCell(0, 7);
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, PixelX(0)}}));
  EXPECT_EQ(BoardAt(4, 2), 1);
}

TEST_F(MovesTest, StartingAMoveSavesTheUndoCopyAndLiftsTheAtom) {
  LoadBoard(kSparse);
  TapCell(0, 0);
  // Taken while the atom is still on the board; the undo copy must match this board, so it has to
  // be saved before the atom is lifted.
  const GameRecord beforeMove = gGameRecord;
  gHookLog = HookLog{};
  TapCell(3, 0);
  const GameRecord& g = gGameRecord;
  EXPECT_EQ(g.phase, PhaseMoving);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundSelect, PixelX(3)}}));
  EXPECT_TRUE(gPlayState.undoAvailable);
  EXPECT_EQ(std::memcmp(&gPlayState.undoCopy.board, &beforeMove.board, sizeof beforeMove.board), 0);
  EXPECT_EQ(gPlayState.undoCopy.phase, PhaseSelected);
  EXPECT_EQ(BoardAt(0, 0), 0);
  EXPECT_EQ(g.destX, 3);
  EXPECT_EQ(g.destY, 0);
  // Three steps to the right and the start cell make four entries.
  EXPECT_EQ(g.pathLength, 4);
  EXPECT_EQ(g.moveSpeed, 4);
}

// Pairs a value of the option with the speed it gives, in pixels per hundredth of a second. The
// setting is unsigned, so 0xFFFFFFFF tries the top of its range.
struct SpeedCase {
  uint32_t setting;
  int speed;
};

class MoveSpeedTest : public MovesTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MoveSpeedTest, TheSettingGivesTheSpeedCap) {
  // The option is set ahead of the taps, because the speed is read as soon as the move has started
  // and no step is taken here.
  gGameOptions.moveSpeed = GetParam().setting;
  LoadBoard(kSparse);
  TapCell(0, 0);
  TapCell(8, 6);
  EXPECT_EQ(gGameRecord.moveSpeed, GetParam().speed);
}

// Settings outside 0..2 travel at the default speed.
INSTANTIATE_TEST_SUITE_P(Settings, MoveSpeedTest,
                         ::testing::Values(SpeedCase{0, 2}, SpeedCase{1, 4}, SpeedCase{2, 8}, SpeedCase{3, 4},
                                           SpeedCase{0xFFFFFFFF, 4}));

TEST_F(MovesTest, TravelStepsCellByCellAndSoundsEachTick) {
  LoadBoard(kSparse);
  TapCell(0, 0);
  TapCell(2, 1);  // cost 3: down to (0, 1), then right twice
  gHookLog = HookLog{};
  GameRecord& g = gGameRecord;
  // At the speed of 4, a last tick n hundredths back moves the atom n * 4 pixels. A cell is 16
  // pixels wide and is left only once the offset is greater than 16.
  const uint32_t now = GameNowHundredths();

  gPlayState.lastTickTime = now - 3;  // 12 pixels: still in the start cell
  GameMoveStep();
  EXPECT_EQ(g.offsetY, 12);
  EXPECT_EQ(g.pathLength, 4);
  gPlayState.lastTickTime = now - 1;  // 16 pixels is not yet past the cell
  GameMoveStep();
  EXPECT_EQ(g.pathLength, 4);
  gPlayState.lastTickTime = now - 1;  // 20: into (0, 1); turning right drops the 4 left over
  GameMoveStep();
  EXPECT_EQ(g.pathLength, 3);
  EXPECT_EQ(g.moveX, 0);
  EXPECT_EQ(g.moveY, 1);
  EXPECT_EQ(g.offsetY, 0);
  EXPECT_EQ(CellStateAt(0, 0), kCellDirty);
  gPlayState.lastTickTime = now - 10000;  // a very long tick still crosses one cell
  GameMoveStep();
  EXPECT_EQ(g.pathLength, 2);
  EXPECT_EQ(g.phase, PhaseMoving);
  // With two entries left, this one step enters the last cell and arrives there in the same call.
  gPlayState.lastTickTime = now - 10000;
  GameMoveStep();
  EXPECT_EQ(g.phase, PhaseIdle);
  EXPECT_EQ(BoardAt(2, 1), 1);
  EXPECT_EQ(gHookLog.sounds.front(), (SoundCall{SoundAtomMove, 16}));
  int moveSounds = 0;
  for (const SoundCall& call : gHookLog.sounds) moveSounds += call.id == SoundAtomMove;
  // One sound for each of the five steps, including those that stayed within a cell.
  EXPECT_EQ(moveSounds, 5);
}

TEST_F(MovesTest, AStraightRunKeepsWhatIsLeftOverOfACell) {
  LoadBoard(kSparse);
  TapCell(0, 0);
  TapCell(3, 0);
  GameRecord& g = gGameRecord;
  const uint32_t now = GameNowHundredths();
  // The path goes on to the right after the first cell, so 20 - 16 = 4 pixels are kept, where a
  // turn would set the offset to 0. The next 12 pixels bring it to exactly 16, which is still
  // inside the cell.
  gPlayState.lastTickTime = now - 5;  // 20 pixels right
  GameMoveStep();
  EXPECT_EQ(g.moveX, 1);
  EXPECT_EQ(g.offsetX, 4);
  gPlayState.lastTickTime = now - 3;  // 16: not past the cell
  GameMoveStep();
  EXPECT_EQ(g.moveX, 1);
  EXPECT_EQ(g.offsetX, 16);
}

TEST_F(MovesTest, ArrivalWithoutAMoleculeGrowsAnnouncesAndBreaksTheRun) {
  LoadBoard(kSparse);
  GameRecord& g = gGameRecord;
  // The run's values start out nonzero, so that the zeros expected after the move prove a reset.
  g.chainValue = 30;
  g.combo = 3;
  g.reserved = 9;
  PlayMove(0, 0, 1, 0);
  EXPECT_EQ(BoardAt(1, 0), 1);
  EXPECT_EQ(BoardAt(6, 6), 3);  // grown
  int announced = 0;
  for (int8_t v : g.board) announced += v < 0;
  EXPECT_EQ(announced, 3);
  EXPECT_EQ(g.chainValue, 0);
  EXPECT_EQ(g.combo, 0);
  EXPECT_EQ(g.reserved, 0u);
  EXPECT_TRUE(gPlayState.hudDirty);
  EXPECT_TRUE(gPlayState.undoAvailable);
}

TEST_F(MovesTest, AnAtomLandingOnAnAnnouncedAtomReplacesIt) {
  LoadBoard(kSparse);
  PlayMove(8, 7, 6, 6);
  EXPECT_EQ(BoardAt(6, 6), 1);
  EXPECT_EQ(BoardAt(8, 7), 0);
  // Full atoms are positive and announced ones negative. The moved atom and the two untouched ones
  // make 3, and newly announced atoms do not disturb the count.
  int full = 0;
  for (int8_t v : gGameRecord.board) full += v > 0;
  EXPECT_EQ(full, 3);  // the announced atom did not grow as well
}

TEST_F(MovesTest, BoardTapsWaitWhileTheAtomTravels) {
  LoadBoard(kSparse);
  TapCell(0, 0);
  TapCell(5, 0);
  const GameRecord during = gGameRecord;
  gHookLog = HookLog{};
  // One tap lands on an atom and one on a free cell; neither may change a single byte of the
  // record while the travel lasts.
  TapCell(4, 2);
  TapCell(7, 7);
  EXPECT_EQ(std::memcmp(&during, &gGameRecord, sizeof during), 0);
  EXPECT_TRUE(gHookLog.sounds.empty());
}

TEST_F(MovesTest, ABombTappedWhileTheAtomTravelsIsRefusedUntilItArrives) {
  LoadBoard(kSparse);
  gGameRecord.bombs = 10;
  TapCell(0, 0);
  TapCell(5, 0);
  gHookLog = HookLog{};
  // The same point is tapped again after the arrival, so the phase alone decides between the
  // refusal and the bomb. The refusal must leave the 10 bombs untouched.
  GameBoardTap(KLPenKind::Down, 3, 3);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundInvalid, 3}}));
  EXPECT_EQ(gGameRecord.bombs, 10);
  EXPECT_EQ(gGameRecord.phase, PhaseMoving);
  RunTravel();
  EXPECT_EQ(BoardAt(5, 0), 1);
  GameBoardTap(KLPenKind::Down, 3, 3);
  EXPECT_EQ(gGameRecord.bombs, 0);
  EXPECT_TRUE(SoundPlayed(SoundBomb));
}

TEST_F(MovesTest, TheCursorStaysOnTheBoardAndMarksItsCell) {
  for (int8_t& s : gGameRecord.cellState) s = kCellClean;
  GameMoveCursor(-1, 0);
  EXPECT_EQ(gGameCursor.column, 0);
  EXPECT_EQ(CellStateAt(0, 0), kCellDirty);
  GameMoveCursor(0, 1);
  EXPECT_EQ(gGameCursor.row, 1);
  EXPECT_EQ(CellStateAt(0, 1), kCellDirty);
  // Starting from the last column and row, both moves are held back, yet the cell under the cursor
  // is still marked for drawing.
  gGameCursor = {8, 7};
  CellStateAt(8, 7) = kCellClean;
  GameMoveCursor(1, 0);
  GameMoveCursor(0, 1);
  EXPECT_EQ(gGameCursor.column, 8);
  EXPECT_EQ(gGameCursor.row, 7);
  EXPECT_EQ(CellStateAt(8, 7), kCellDirty);
}

TEST_F(MovesTest, TheCursorDrawsThePreviewOnlyToReachableCells) {
  LoadBoard(kSparse);
  TapCell(0, 0);
  GameMoveCursor(1, 0);  // (1, 0) is free
  EXPECT_EQ(gGameRecord.destX, 1);
  EXPECT_EQ(gGameRecord.pathLength, 2);
  // The cursor is placed directly, without a move, so the free cell (3, 2) gets no preview and the
  // one to (1, 0) is still there to be kept.
  gGameCursor = {3, 2};
  GameMoveCursor(1, 0);  // (4, 2) holds an atom
  EXPECT_EQ(gGameRecord.destX, 1);
  EXPECT_EQ(gGameRecord.pathLength, 2);
}

TEST_F(MovesTest, PressDragAndReleaseMoveTheAtom) {
  LoadBoard(kSparse);
  GamePointerPress(PixelX(0), PixelY(0));
  EXPECT_EQ(gGameRecord.phase, PhaseSelected);
  GamePointerDrag(PixelX(2), PixelY(0));
  EXPECT_EQ(gGameRecord.phase, PhaseDragging);
  EXPECT_EQ(gGameRecord.destX, 2);
  EXPECT_EQ(gGameRecord.pathLength, 3);
  GamePointerDrag(PixelX(4), PixelY(2));  // over an atom: the preview stays
  EXPECT_EQ(gGameRecord.destX, 2);
  // The release cell is the destination, not the cell last previewed: the atom goes to (3, 1)
  // although the preview ended at (2, 0).
  GamePointerRelease(PixelX(3), PixelY(1));
  EXPECT_EQ(gGameRecord.phase, PhaseMoving);
  EXPECT_FALSE(gPlayState.penReleased);
  RunTravel();
  EXPECT_EQ(BoardAt(3, 1), 1);
}

// One place to let go of the atom and the state that must follow. The selected column is compared
// only when the phase is PhaseSelected; the other rows hold a 0 that is not read.
struct ReleaseCase {
  const char* name;
  int x, y;        // release cell
  uint32_t phase;  // afterwards
  int selX;
  bool invalidSound;
};

class PointerReleaseTest : public MovesTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PointerReleaseTest, EndsTheDragByWhatLiesUnderThePointer) {
  const ReleaseCase c = GetParam();
  // The atom at (0, 0) is shut in by the 2 and the row of 3s, so (1, 0) is the one cell it can
  // reach.
  LoadBoard({"1.2......", "333......", ".........", ".........", ".........", ".........", ".........", "........."});
  GamePointerPress(PixelX(0), PixelY(0));
  GamePointerDrag(PixelX(1), PixelY(0));
  gHookLog = HookLog{};
  GamePointerRelease(PixelX(c.x), PixelY(c.y));
  EXPECT_EQ(gGameRecord.phase, c.phase);
  if (c.phase == PhaseSelected) {
    EXPECT_EQ(gGameRecord.selX, c.selX);
  }
  // Letting go over the selected atom keeps it selected without a sound, unlike a second tap,
  // which drops it.
  EXPECT_EQ(SoundPlayed(SoundInvalid), c.invalidSound);
}

INSTANTIATE_TEST_SUITE_P(Releases, PointerReleaseTest,
                         ::testing::Values(ReleaseCase{"OnTheSelectedAtom", 0, 0, PhaseSelected, 0, false},
                                           ReleaseCase{"OnAnotherAtom", 2, 0, PhaseSelected, 2, false},
                                           ReleaseCase{"OnAFreeReachableCell", 1, 0, PhaseMoving, 0, false},
                                           ReleaseCase{"OnAnUnreachableCell", 5, 5, PhaseIdle, 0, true}),
                         CaseName());

TEST_F(MovesTest, ADragNeedsASelectionAndAPressEndsADrag) {
  LoadBoard(kSparse);
  // Without a selection there is nothing to drag, so neither the drag nor the release may leave
  // the idle phase.
  GamePointerDrag(PixelX(1), PixelY(0));
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  GamePointerRelease(PixelX(1), PixelY(0));
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  GamePointerPress(PixelX(0), PixelY(0));
  GamePointerDrag(PixelX(1), PixelY(0));
  GamePointerPress(PixelX(0), PixelY(0));  // a press on the selected atom while dragging drops
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
}

}  // namespace
