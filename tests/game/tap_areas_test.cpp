// The edges of the playing screen's tap areas, pixel by pixel: the board's rows and the undo
// icon. A press one pixel off either side of an edge must land on the other side of it.
#include <optional>
#include <ostream>

#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

// Column 0 holds an atom in every row, colour row + 1.
const BoardPicture kColumnOfAtoms = {"1........", "2........", "3........", "4........",
                                     "5........", "6........", "7........", "8........"};

struct RowEdgeCase {
  const char* name;
  int y;
  std::optional<int> row;  // the row selected, or none: the press is off the board
};

void PrintTo(const RowEdgeCase& c, std::ostream* os) { *os << c.name; }  // the name, not the bytes

class BoardRowEdges : public RulesTest, public ::testing::WithParamInterface<RowEdgeCase> {};

TEST_P(BoardRowEdges, APressSelectsTheAtomOfTheRowUnderIt) {
  const RowEdgeCase& c = GetParam();
  StartPlay(GameTypeEasy);
  LoadBoard(kColumnOfAtoms);
  GameBoardTap(KLPenKind::Down, PixelX(0), c.y);
  if (c.row) {
    EXPECT_EQ(gGameRecord.phase, PhaseSelected);
    EXPECT_EQ(gGameRecord.selX, 0);
    EXPECT_EQ(gGameRecord.selY, *c.row);
    EXPECT_EQ(gGameRecord.movingColour, *c.row + 1);
  } else {
    EXPECT_EQ(gGameRecord.phase, PhaseIdle);
    EXPECT_TRUE(gHookLog.sounds.empty());
  }
}

// The board's rows start at pixel 29 and are 16 high; presses count from pixel 28 to 157.
INSTANTIATE_TEST_SUITE_P(
    Rows, BoardRowEdges,
    ::testing::Values(RowEdgeCase{"AboveTheBoardArea", 27, std::nullopt}, RowEdgeCase{"TopOfTheBoardArea", 28, 0},
                      RowEdgeCase{"FirstPixelOfRow0", 29, 0}, RowEdgeCase{"LastPixelOfRow0", 44, 0},
                      RowEdgeCase{"FirstPixelOfRow1", 45, 1}, RowEdgeCase{"LastPixelOfRow3", 92, 3},
                      RowEdgeCase{"FirstPixelOfRow4", 93, 4}, RowEdgeCase{"LastPixelOfRow6", 140, 6},
                      RowEdgeCase{"FirstPixelOfRow7", 141, 7}, RowEdgeCase{"BottomOfTheBoardArea", 157, 7},
                      RowEdgeCase{"BelowTheBoardArea", 158, std::nullopt}),
    CaseName());

struct UndoEdgeCase {
  const char* name;
  int x, y;
  bool undoes;
};

void PrintTo(const UndoEdgeCase& c, std::ostream* os) { *os << c.name; }

class UndoAreaEdges : public RulesTest, public ::testing::WithParamInterface<UndoEdgeCase> {};

TEST_P(UndoAreaEdges, APressInsideTakesTheMoveBackAndOutsideDoesNot) {
  const UndoEdgeCase& c = GetParam();
  StartPlay(GameTypeEasy);
  LoadBoard({"11.......", "1........", ".........", ".........", ".........", ".1.......", ".........", "........2"});
  PlayMove(1, 5, 1, 1);
  ASSERT_EQ(gGameRecord.score, 10);
  ASSERT_TRUE(gPlayState.undoAvailable);
  gHookLog = HookLog{};
  GameBoardTap(KLPenKind::Down, c.x, c.y);
  EXPECT_EQ(gGameRecord.score, c.undoes ? 0 : 10);
  EXPECT_EQ(gPlayState.undoAvailable != 0, !c.undoes);
  if (c.undoes) {
    EXPECT_EQ(gHookLog.sounds, (std::vector<SoundCall>{{SoundSelect, c.x}}));
  }
}

// The undo icon takes presses from (66, 1) to (95, 28), bounds included.
INSTANTIATE_TEST_SUITE_P(
    Edges, UndoAreaEdges,
    ::testing::Values(UndoEdgeCase{"LeftOfTheArea", 65, 3, false}, UndoEdgeCase{"LeftEdge", 66, 3, true},
                      UndoEdgeCase{"RightEdge", 95, 3, true}, UndoEdgeCase{"RightOfTheArea", 96, 3, false},
                      UndoEdgeCase{"RightEdgeAtTheBottom", 95, 28, true},
                      UndoEdgeCase{"RightOfTheAreaAtTheBottom", 96, 28, false},
                      UndoEdgeCase{"AboveTheArea", 80, 0, false}, UndoEdgeCase{"TopEdge", 80, 1, true},
                      UndoEdgeCase{"BottomEdge", 80, 28, true}, UndoEdgeCase{"BelowTheArea", 80, 29, false}),
    CaseName());

}  // namespace
