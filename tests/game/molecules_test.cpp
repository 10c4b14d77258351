// The molecule test: atoms taken, molecules counted, the popup's place, what never matches.
#include <string>

#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

// Checks which atoms GameCheckMolecules takes around an arriving atom and what the record, the
// popup and the sound then show. The table cases draw a small block, call the check directly and
// read its results from gGameRecord and gHookLog. The separate tests set up a whole board for
// atoms that must not match, for the last corner, and for a molecule that comes from growth after
// a full move. A taken atom is recognised by its cell state kCellPopping, so that is what the
// tests count.
struct MoleculeCase {
  const char* name;
  const char* block[3];  // the 3 x 3 block around (4, 3); the centre is the arriving atom
  int atoms;
  int molecules;
  // The popup's place is in pixels, not cells. Both values stay 0 and unread when nothing is
  // taken, because the test returns before it looks at them.
  int popupX;
  int popupY;
};

class MoleculeTest : public RulesTest, public ::testing::WithParamInterface<MoleculeCase> {};

TEST_P(MoleculeTest, TakesTheCompleteSquaresAroundTheAtom) {
  const MoleculeCase c = GetParam();
  StartPlay(GameTypeEasy);
  LoadBoard({".........", ".........", ".........", ".........", ".........", ".........", ".........", "........2"});
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (c.block[row][column] == '1') BoardAt(3 + column, 2 + row) = 1;
    }
  }
  // The tables draw the centre as empty, so the arriving atom is put down separately.
  BoardAt(4, 3) = 1;
  GameCheckMolecules(4, 3, 1);
  const GameRecord& g = gGameRecord;
  EXPECT_EQ(CountCellsInState(kCellPopping), c.atoms);
  EXPECT_EQ(g.atomsCollected, c.atoms);
  EXPECT_EQ(g.moveMolecules, c.molecules);
  EXPECT_EQ(g.combo, c.molecules);
  // The value follows the squares and not the atoms: ThreeSquares takes 8 atoms, some of them
  // shared between squares, and gives 3 * 10 = 30.
  EXPECT_EQ(g.chainValue, 10 * c.molecules);
  EXPECT_EQ(g.score, 10 * c.molecules);
  if (c.atoms == 0) {
    EXPECT_TRUE(gHookLog.sounds.empty());
    EXPECT_EQ(g.popups[0].timer, 0);
    return;
  }
  EXPECT_EQ(g.popups[0].value, 10 * c.molecules);
  EXPECT_EQ(g.popups[0].x, c.popupX);
  EXPECT_EQ(g.popups[0].y, c.popupY);
  EXPECT_EQ(g.popups[0].timer, 25);
  EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundMolecule, c.popupX}}));
}

// Popup at ((least + greatest column) * 8 + 19, (least + greatest row + 4) * 8) over every
// matching cell of the block, taken or not.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MoleculeTest,
    ::testing::Values(MoleculeCase{"LAroundTheCell", {"11.", "1..", "..."}, 4, 1, 75, 72},
                      MoleculeCase{"TwoSquaresSideBySide", {"111", "1.1", "..."}, 6, 2, 83, 72},
                      MoleculeCase{"TwoSquaresCornerToCorner", {"11.", "1.1", ".11"}, 7, 2, 83, 80},
                      MoleculeCase{"ThreeSquares", {"111", "1.1", "11."}, 8, 3, 83, 80},
                      MoleculeCase{"FullBlock", {"111", "1.1", "111"}, 9, 4, 83, 80},
                      MoleculeCase{"LowerRightOnly", {"...", "..1", ".11"}, 4, 1, 91, 88},
                      MoleculeCase{"ALoneMatchWidensTheBounds", {"11.", "1..", "..1"}, 4, 1, 83, 80},
                      MoleculeCase{"NoSquare", {"1.1", "...", "1.1"}, 0, 0, 0, 0}),
    CaseName());

TEST_F(RulesTest, AtomsBeingTakenOrOfAnotherColourNeverMatch) {
  StartPlay(GameTypeEasy);
  LoadBoard({".........", ".........", "...11....", "...11....", ".........", ".........", ".........", "........2"});
  // The state one past kCellPopping also keeps this cell itself out of the count, so any cell
  // counted below was taken by the call.
  CellStateAt(3, 2) = kCellPopping + 1;
  GameCheckMolecules(4, 3, 1);
  EXPECT_EQ(CountCellsInState(kCellPopping), 0);
  CellStateAt(3, 2) = kCellExploding;
  GameCheckMolecules(4, 3, 1);
  EXPECT_EQ(CountCellsInState(kCellPopping), 0);
  CellStateAt(3, 2) = kCellClean;  // drawn and unchanged still matches
  BoardAt(4, 2) = 2;
  GameCheckMolecules(4, 3, 1);
  EXPECT_EQ(CountCellsInState(kCellPopping), 0);
  // With the colour back, the same four cells match, which shows that the earlier refusals came
  // from the one changed cell.
  BoardAt(4, 2) = 1;
  GameCheckMolecules(4, 3, 1);
  EXPECT_EQ(CountCellsInState(kCellPopping), 4);
}

TEST_F(RulesTest, SquaresAtTheBoardsCornerStayOnTheBoard) {
  StartPlay(GameTypeEasy);
  LoadBoard({".........", ".........", ".........", ".........", ".........", ".........", ".......11", ".......11"});
  BoardAt(0, 0) = 3;
  // Only the square to the upper left exists here. Columns 7 and 8 with rows 6 and 7 put the popup
  // at (139, 136).
  GameCheckMolecules(8, 7, 1);
  EXPECT_EQ(CountCellsInState(kCellPopping), 4);
  EXPECT_EQ(gGameRecord.popups[0].x, (7 + 8) * 8 + 19);
  EXPECT_EQ(gGameRecord.popups[0].y, (6 + 7 + 4) * 8);
}

TEST_F(RulesTest, GrowthThatMakesAMoleculeKeepsTheRunAlive) {
  StartPlay(GameTypeEasy);
  LoadBoard({"22.......", "2b.......", ".........", ".........", ".........", ".........", ".........", "1.......3"});
  GameRecord& g = gGameRecord;
  // A run worth 20 is already going, so a broken run would show as a smaller chain value.
  g.combo = 2;
  g.chainValue = 20;
  PlayMove(0, 7, 3, 7);  // the arrival makes nothing; (1, 1) grows into a molecule
  EXPECT_EQ(g.moveMolecules, 1);
  EXPECT_EQ(g.combo, 3);
  EXPECT_EQ(g.chainValue, 30);
  // The new molecule pays the whole chain value, 20 + 10, and not just its own 10.
  EXPECT_EQ(g.score, 30);
  EXPECT_EQ(CountCellsInState(kCellPopping), 4);
  int announced = 0;
  for (int8_t v : g.board) announced += v < 0;
  EXPECT_EQ(announced, 3) << "new atoms are announced after the growth all the same";
}

}  // namespace
