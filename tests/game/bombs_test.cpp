// The atom bomb: its random choice of atoms, the growth and refill after it, what it resets.
#include <cstdlib>

#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

// Checks what a bomb does to the board and to the running game. A test loads a picture, sets the
// number of bombs in the record and calls GameUseBomb, or taps the bomb icon to reach it through
// the input path. Atoms that are hit stay on the board in the exploding state, so the tests find
// them by cell state and not by an empty cell.
class BombTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    StartPlay(GameTypeEasy);
  }
};

// Twelve full atoms, in row order: (0,0) (2,0) (4,0) (6,0) (1,2) (3,2) (5,2) (7,2) (0,5)
// (2,5) (4,5) (8,7).
const BoardPicture kTwelve = {"1.2.3.1..", ".........", ".2.3.1.2.", ".........",
                              ".........", "3.1.2....", ".........", "........3"};

// Rebuilds the choice outside the rules: each draw is taken modulo the number of full atoms left,
// so the divisors run 12, 11, 10, 9, 8.
TEST_F(BombTest, BlowsUpTheAtomsTheDrawsChoose) {
  LoadBoard(kTwelve);
  BoardAt(8, 0) = -2;  // an announced atom: no refill
  gGameRecord.bombs = 5;
  std::vector<int> cells;
  // The list must be in row order, as the draws are indices into it. Announced atoms are negative
  // and stay out of it.
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      if (BoardAt(x, y) > 0) cells.push_back(CellIndex(x, y));
    }
  }
  ASSERT_EQ(cells.size(), 12u);
  const std::vector<int> r = RandSequence(31, 6);
  std::vector<int> expected;
  for (int i = 0; i < 5; ++i) {
    const int pick = r[i] % static_cast<int>(cells.size());
    expected.push_back(cells[pick]);
    // Taking the chosen cell out keeps the order of the others and rules out hitting one atom
    // twice.
    cells.erase(cells.begin() + pick);
  }
  std::srand(31);
  GameUseBomb();
  EXPECT_EQ(std::rand(), r[5]) << "one draw per bomb and nothing else";
  for (int cell : expected) EXPECT_EQ(gGameRecord.cellState[cell], kCellExploding);
  EXPECT_EQ(CountCellsInState(kCellExploding), 5);
  EXPECT_EQ(BoardAt(8, 0), -2);
}

// With more bombs than atoms the choice stops when no full atom is left, so 12 cells explode and
// not 30.
TEST_F(BombTest, ThirtyBombsClearTwelveAtomsAndPlaceNewOnes) {
  LoadBoard(kTwelve);
  gGameRecord.bombs = 30;
  GameUseBomb();
  EXPECT_EQ(CountCellsInState(kCellExploding), 12);
  int fresh = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    // Exploding atoms still have a positive value, so the dirty state is what tells the newly
    // placed ones apart.
    fresh += gGameRecord.board[i] > 0 && gGameRecord.cellState[i] == kCellDirty;
  }
  EXPECT_EQ(fresh, 3);
}

TEST_F(BombTest, ClearingEveryAtomGrowsTheAnnouncedOnesInstead) {
  LoadBoard({"1.b......", ".........", ".........", ".........", ".........", ".........", ".........", ".......c."});
  gGameRecord.bombs = 10;
  GameUseBomb();
  EXPECT_EQ(CellStateAt(0, 0), kCellExploding);
  EXPECT_EQ(BoardAt(2, 0), 2);
  EXPECT_EQ(BoardAt(7, 7), 3);
  int full = 0;
  for (int8_t v : gGameRecord.board) full += v > 0;
  // The three are the exploding atom at (0, 0), which keeps its value for now, and the two that
  // have grown.
  EXPECT_EQ(full, 3) << "announced atoms were there, so nothing new is placed";
}

TEST_F(BombTest, ResetsTheComboButNotTheChainAndTakesAwayUndo) {
  LoadBoard(kTwelve);
  GameRecord& g = gGameRecord;
  g.bombs = 5;
  g.combo = 6;
  g.chainValue = 60;
  g.moveMolecules = 2;
  g.reserved = 4;
  gPlayState.undoAvailable = 1;
  GameUseBomb();
  EXPECT_EQ(g.bombs, 0);
  EXPECT_EQ(g.combo, 0);
  EXPECT_EQ(g.chainValue, 60);
  EXPECT_EQ(g.moveMolecules, 0);
  EXPECT_EQ(g.reserved, 0u);
  EXPECT_FALSE(gPlayState.undoAvailable);
  EXPECT_EQ(gPlayState.bombTimer, 25);
  EXPECT_TRUE(gPlayState.hudDirty);
  EXPECT_TRUE(gPlayState.bombsDirty);
  // Only the first sound is compared, so further sounds after the bomb do not matter here.
  EXPECT_EQ(gHookLog.sounds.front(), (SoundCall{SoundBomb, 88}));
}

TEST_F(BombTest, TheBombIconActsOnlyWithBombsInStoreAndDropsTheSelection) {
  LoadBoard(kTwelve);
  TapCell(0, 0);
  GameBoardTap(KLPenKind::Down, 3, 3);
  EXPECT_EQ(gGameRecord.phase, PhaseSelected);
  EXPECT_EQ(CountCellsInState(kCellExploding), 0);
  gGameRecord.bombs = 5;
  GameBoardTap(KLPenKind::Up, 3, 3);  // only a press sets it off
  EXPECT_EQ(gGameRecord.bombs, 5);
  // By the pixel lookup this point belongs to cell (1, 0), yet the icon takes the press before the
  // board does.
  GameBoardTap(KLPenKind::Down, 34, 28);
  EXPECT_EQ(gGameRecord.phase, PhaseIdle);
  EXPECT_EQ(CountCellsInState(kCellExploding), 5);
}

}  // namespace
