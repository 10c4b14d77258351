// What molecules earn: chain, bombs, levels, score cap, rolling score, refill and popups.
#include <algorithm>
#include <ostream>

#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "tests/game/rules_fixture.h"

namespace {

using ScoringTest = RulesTest;

// One molecule: an L of colour 1 completed at (1, 1); an untouched atom elsewhere.
void MakeOneMolecule() {
  // The three atoms at (0, 0), (1, 0) and (0, 1) lack only (1, 1) to make a two by two square. The
  // colour 2 atom in the far corner stays behind, so the board never runs out of full atoms and no
  // refill disturbs the counts.
  LoadBoard({"11.......", "1........", ".........", ".........", ".........", ".........", ".........", "........2"});
  BoardAt(1, 1) = 1;
  GameCheckMolecules(1, 1, 1);
}

TEST_F(ScoringTest, ARunOfEightMoleculesEarnsBombsFromTheFourth) {
  StartPlay(GameTypeEasy);
  // Bombs held after each molecule: none for the first three, then five each for the fourth to the
  // seventh. The eighth brings 20 to 30, and the ninth adds nothing because the store is full.
  const int expected[9] = {0, 0, 0, 5, 10, 15, 20, 30, 30};
  for (int i = 0; i < 9; ++i) {
    // Cleared on each pass, so that the flag read below can only come from this molecule.
    gPlayState.bombsDirty = 0;
    MakeOneMolecule();
    EXPECT_EQ(gGameRecord.bombs, expected[i]) << "molecule " << i + 1;
    EXPECT_EQ(gGameRecord.combo, i + 1);
    // Indexes 3 to 7 are the molecules that raise the store. The ninth leaves it at 30 and must
    // not ask for a redraw.
    const bool changed = i >= 3 && i < 8;
    EXPECT_EQ(gPlayState.bombsDirty != 0, changed) << "molecule " << i + 1;
  }
  EXPECT_EQ(gGameRecord.bestCombo, 9);
  // Nine molecules at 10 each in an easy game.
  EXPECT_EQ(gGameRecord.chainValue, 90);
}

TEST_F(ScoringTest, TheBombStoreNeverExceedsThirty) {
  StartPlay(GameTypeEasy);
  gGameRecord.bombs = 28;
  // The next molecule is then the fifth of the chain, which earns five bombs: 28 + 5 = 33 is held
  // at 30.
  gGameRecord.combo = 4;
  MakeOneMolecule();
  EXPECT_EQ(gGameRecord.bombs, 30);
}

TEST_F(ScoringTest, AHardGameChainScores20Then40Then60) {
  StartPlay(GameTypeHard);
  // Three squares each lack their lower right atom, and the missing atoms wait in row 5 of the
  // same columns with a clear way up. Each move therefore completes one molecule, and the chain
  // has to last across moves.
  LoadBoard({"11.22.33.", "1..2..3..", ".........", ".........", ".........", ".1..2..3.", ".........", "........4"});
  PlayMove(1, 5, 1, 1);
  EXPECT_EQ(gGameRecord.popups[0].value, 20);
  PlayMove(4, 5, 4, 1);
  EXPECT_EQ(gGameRecord.popups[0].value, 40);
  PlayMove(7, 5, 7, 1);
  EXPECT_EQ(gGameRecord.popups[0].value, 60);
  // 20 + 40 + 60 = 120. Three molecules are still one short of the first that earns bombs.
  EXPECT_EQ(gGameRecord.score, 120);
  EXPECT_EQ(gGameRecord.combo, 3);
  EXPECT_EQ(gGameRecord.bombs, 0);
}

TEST_F(ScoringTest, TheSeventeenthMoleculeOfALevelLevelsUp) {
  StartPlay(GameTypeEasy);
  // One below the limit, so the single molecule that follows is the seventeenth.
  gGameRecord.levelMolecules = 16;
  // Set beforehand, so that the level-up can be seen to take the undo away.
  gPlayState.undoAvailable = 1;
  MakeOneMolecule();
  const GameRecord& g = gGameRecord;
  EXPECT_EQ(g.level, 2);
  EXPECT_EQ(g.colours, 4);
  EXPECT_EQ(g.levelMolecules, 0);
  EXPECT_FALSE(gPlayState.undoAvailable);
  EXPECT_EQ(gPlayState.levelUpTimer, 25);
  // Compares the whole SoundCall, including the 88, where SoundPlayed would look at the id alone.
  EXPECT_TRUE((std::find(gHookLog.sounds.begin(), gHookLog.sounds.end(), SoundCall{SoundLevelUp, 88}) !=
               gHookLog.sounds.end()));
}

TEST_F(ScoringTest, ATimeTrialNeverLevelsUp) {
  StartPlay(GameTypeTimed);
  // The same start as in the level-up test, but here the count simply runs on to 17 and the undo
  // stays.
  gGameRecord.levelMolecules = 16;
  gPlayState.undoAvailable = 1;
  MakeOneMolecule();
  EXPECT_EQ(gGameRecord.level, 1);
  EXPECT_EQ(gGameRecord.colours, 5);
  EXPECT_EQ(gGameRecord.levelMolecules, 17);
  EXPECT_TRUE(gPlayState.undoAvailable);
  EXPECT_FALSE(SoundPlayed(SoundLevelUp));
  EXPECT_EQ(gGameRecord.chainValue, 40);
}

TEST_F(ScoringTest, LevelsAddColoursToEightThenAtomsPerTurnInTurn) {
  StartPlay(GameTypeEasy);
  struct Step {
    int colours;
    int counts[3];
  };
  // Entry 0 belongs to level 2. Colours grow by one a level until level 6 has eight; from level 7
  // a single spawn count grows each time, in the order middle, last, first, middle.
  const Step steps[] = {{4, {3, 3, 3}}, {5, {3, 3, 3}}, {6, {3, 3, 3}}, {7, {3, 3, 3}}, {8, {3, 3, 3}},
                        {8, {3, 4, 3}}, {8, {3, 4, 4}}, {8, {4, 4, 4}}, {8, {4, 5, 4}}};
  for (int level = 2; level <= 10; ++level) {
    GameLevelUp(level);
    const Step& step = steps[level - 2];
    EXPECT_EQ(gGameRecord.level, level);
    EXPECT_EQ(gGameRecord.colours, step.colours) << "level " << level;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gGameRecord.spawnCounts[i], step.counts[i]);
  }
}

TEST_F(ScoringTest, TheScoreStopsAt999999) {
  StartPlay(GameTypeEasy);
  // 999990 + 40 would be 1000030, so the first call already meets the cap.
  gGameRecord.score = 999990;
  GameAddScore(40);
  EXPECT_EQ(gGameRecord.score, 999999);
  GameAddScore(10);
  EXPECT_EQ(gGameRecord.score, 999999);
  // One draw for each call, even for the second, which leaves the score as it was.
  EXPECT_EQ(gHookLog.scorePanelDraws, 2);
}

// One start position for the rolling score; next holds the shown score expected after each of
// three successive frames.
struct RollCase {
  const char* name;
  int shown;
  int score;
  int next[3];
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }  // the name, not the bytes

class RollScoreTest : public RulesTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollScoreTest, ClimbsFasterTheFurtherBehindItIs) {
  const RollCase c = GetParam();
  gGameRecord.shownScore = c.shown;
  gGameRecord.score = c.score;
  for (int frame = 0; frame < 3; ++frame) {
    // With 0 shown of 212, the first frame goes to 1 (211 behind), 11 (201 behind) and 51. The
    // second goes to 52 and, 160 behind, stops at 62; the third reaches 73.
    GameRollScore();
    EXPECT_EQ(gGameRecord.shownScore, c.next[frame]) << "frame " << frame;
  }
}

// Each frame the shown score gains 1; then 10 more while it is over 40 behind, then 40 more
// while it is still over 200 behind. The gaps at exactly 40 and 200 take no step.
INSTANTIATE_TEST_SUITE_P(Gaps, RollScoreTest,
                         ::testing::Values(RollCase{"FarBehind", 0, 1000, {51, 102, 153}},
                                           RollCase{"HundredBehind", 0, 100, {11, 22, 33}},
                                           RollCase{"FiftyBehind", 950, 1000, {961, 962, 963}},
                                           RollCase{"TwoBehind", 998, 1000, {999, 1000, 1000}},
                                           RollCase{"CaughtUp", 1000, 1000, {1000, 1000, 1000}},
                                           RollCase{"ExactlyFortyAfterTheStep", 0, 41, {1, 2, 3}},
                                           RollCase{"FortyOneAfterTheStep", 0, 42, {11, 12, 13}},
                                           RollCase{"ExactlyTwoHundredAfterTheSteps", 0, 211, {11, 22, 33}},
                                           RollCase{"TwoHundredOneAfterTheSteps", 0, 212, {51, 62, 73}}),
                         CaseName());

TEST_F(ScoringTest, TheRollingScoreRedrawsThePanelOnlyWhileItMoves) {
  gGameRecord.shownScore = 8;
  gGameRecord.score = 10;
  for (int frame = 0; frame < 5; ++frame) GameRollScore();
  // The shown score goes 8, 9, 10 in two frames, and the other three frames draw nothing.
  EXPECT_EQ(gHookLog.scorePanelDraws, 2);
}

TEST_F(ScoringTest, TakingTheLastAtomsPlacesNewFullAtoms) {
  StartPlay(GameTypeEasy);
  // The 'b' is only announced, so once the molecule is taken no full atom is left and the refill
  // has to come.
  LoadBoard({"11.......", "1........", ".........", ".........", ".........", ".........", ".........", "........b"});
  BoardAt(1, 1) = 1;
  GameCheckMolecules(1, 1, 1);
  int fresh = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    // A positive value alone is not enough: an exploding atom keeps its board value until its
    // animation ends, but its cell is not in the dirty state.
    fresh += gGameRecord.board[i] > 0 && gGameRecord.cellState[i] == kCellDirty;
  }
  EXPECT_EQ(fresh, 3);
  EXPECT_EQ(BoardAt(8, 7), -2) << "announced atoms are not touched by the refill";
}

TEST_F(ScoringTest, APopupTakesTheFirstSlotAndClearsItsColumnMarks) {
  for (uint32_t& mark : gPlayState.columnDirty) mark = 1;
  // Slot 0 is still busy with an older figure, and the new one must replace it and not move on to
  // slot 1.
  gGameRecord.popups[0].timer = 12;
  GameAddPopup(70, 100, 90, 0, 25);
  const ScorePopup& p = gGameRecord.popups[0];
  EXPECT_EQ(p.value, 70);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 90);
  EXPECT_EQ(p.timer, 25);
  EXPECT_EQ(p.column, 5);
  EXPECT_EQ(p.columnRight, 5);
  GameAddPopup(10, 120, 90, 0, 25);
  EXPECT_EQ(gGameRecord.popups[0].column, 6);
  EXPECT_EQ(gGameRecord.popups[0].columnRight, 7);
  EXPECT_EQ(gGameRecord.popups[1].timer, 0);
  for (int c = 0; c < kBoardColumns; ++c) {
    // Column 5 was cleared by the first popup, 6 and 7 by the second; the rest keep the 1 set at
    // the start.
    EXPECT_EQ(gPlayState.columnDirty[c], (c == 5 || c == 6 || c == 7) ? 0u : 1u) << c;
  }
}

TEST_F(ScoringTest, PopupsRiseEverySecondFrameAndRedrawTheBoardWhenSpent) {
  GameAddPopup(10, 100, 31, 0, 25);
  gPlayState.frameCounter = 2;
  GameUpdatePopups();
  EXPECT_EQ(gGameRecord.popups[0].timer, 24);
  EXPECT_EQ(gGameRecord.popups[0].y, 30);
  // An odd frame: the figure stays at y 30. The even frames 4 and 6 then take it to 29 and 28.
  gPlayState.frameCounter = 3;
  GameUpdatePopups();
  EXPECT_EQ(gGameRecord.popups[0].y, 30);
  EXPECT_FALSE(gPlayState.redrawAll);
  gPlayState.frameCounter = 4;
  GameUpdatePopups();
  gPlayState.frameCounter = 6;
  GameUpdatePopups();  // y 28 is above the board: the figure is spent
  EXPECT_EQ(gGameRecord.popups[0].timer, 0);
  EXPECT_TRUE(gPlayState.redrawAll);
}

TEST_F(ScoringTest, ASpentPopupHasTheCellsItCoveredDrawnAgain) {
  for (int8_t& s : gGameRecord.cellState) s = kCellClean;
  gGameRecord.popups[3].x = 100;  // column 5
  gGameRecord.popups[3].y = 70;   // (70 - 16) / 16 = 3: rows 2 and 3
  // A cell in mid-animation inside the covered area; marking it dirty would cut its pop short.
  CellStateAt(6, 3) = kCellPopping;
  GameUpdatePopups();
  EXPECT_EQ(CellStateAt(5, 2), kCellDirty);
  EXPECT_EQ(CellStateAt(6, 2), kCellDirty);
  EXPECT_EQ(CellStateAt(5, 3), kCellDirty);
  EXPECT_EQ(CellStateAt(6, 3), kCellPopping);
  // Three and not four, since the popping cell keeps its state.
  EXPECT_EQ(CountCellsInState(kCellDirty), 3 + 2);  // the other slots cover (0, 0) and (1, 0)
  for (int8_t& s : gGameRecord.cellState) s = kCellClean;
  for (ScorePopup& p : gGameRecord.popups) p.y = 200;  // the lookup gives 8: nothing touched
  GameUpdatePopups();
  EXPECT_EQ(CountCellsInState(kCellDirty), 0);
}

}  // namespace
