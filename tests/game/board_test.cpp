// A new game, spawning and growth, the full-board test and the pixel-to-cell lookups.
#include <cstdlib>

#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"
#include "tests/game/rules_fixture.h"

namespace {

using BoardTest = RulesTest;

// Drives the board rules directly on the global game record and compares the result with
// hand-written boards or with a replay of the random generator. A test first starts a game of a
// known type, then overwrites cells through LoadBoard or the record, calls one rule function and
// reads the board, the cell states and the counters back. Positive cell values are full atoms,
// negative ones announced atoms and zero an empty cell. The pixel lookups need no game and are
// tested on their own.
struct NewGameCase {
  uint32_t optionType;
  uint32_t recordType;
  int colours;
  int multiplier;
  int timeLeft;
};

class NewGameTest : public RulesTest, public ::testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameTest, SetsUpTheTypeAndPlacesThreeAnnouncedAndThreeFullAtoms) {
  const NewGameCase c = GetParam();
  gGameOptions.gameType = static_cast<GameType>(c.optionType);
  GameNew();
  const GameRecord& g = gGameRecord;
  EXPECT_EQ(g.gameType, c.recordType);
  EXPECT_EQ(gGameOptions.gameType, c.recordType);
  EXPECT_EQ(g.colours, c.colours);
  EXPECT_EQ(g.scoreMultiplier, c.multiplier);
  EXPECT_EQ(g.timeLeft, c.timeLeft);
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.spawnCounts[0], 3);
  EXPECT_EQ(g.spawnCounts[1], 3);
  EXPECT_EQ(g.spawnCounts[2], 3);
  // The minimum starts one past the last column (8) and the last row (7), so the dirty region is
  // empty until a changed cell pulls it in.
  EXPECT_EQ(g.dirtyMinX, 9);
  EXPECT_EQ(g.dirtyMinY, 8);
  int full = 0, announced = 0;
  for (int8_t v : g.board) {
    // The sign only tells full from announced, so the absolute value is the colour, and it must
    // not exceed the number of colours of the type.
    EXPECT_LE(std::abs(v), c.colours);
    full += v > 0;
    announced += v < 0;
  }
  EXPECT_EQ(full, 3);
  EXPECT_EQ(announced, 3);
  if (c.recordType == GameTypeTimed) {
    EXPECT_EQ(gPlayState.clockRefLeft, kTimeTrialStart);
  }
}

// A stored type outside 0..2 starts an easy game and is corrected in the options.
INSTANTIATE_TEST_SUITE_P(Types, NewGameTest,
                         ::testing::Values(NewGameCase{GameTypeEasy, GameTypeEasy, 3, 1, 0},
                                           NewGameCase{GameTypeHard, GameTypeHard, 5, 2, 0},
                                           NewGameCase{GameTypeTimed, GameTypeTimed, 5, 4, 9000},
                                           NewGameCase{7, GameTypeEasy, 3, 1, 0}));

// Replays the generator next to the spawn to pin down which draw decides what. Three atoms are
// asked for but only two cells are free, so the spawn ends after the second one without drawing
// again.
TEST_F(BoardTest, SpawnFollowsTheDrawsInOrder) {
  StartPlay(GameTypeHard);  // five colours
  LoadBoard({"123451234", "512345123", "451234512", "345123451", "234512345", "123451234", "51234.123", "45123451."});
  gGameRecord.lastSpawnTime = 77;
  // Free cells in row order: (5, 6) and (8, 7). One discarded draw, then index and colour.
  const std::vector<int> r = RandSequence(42, 6);
  // The index counts through the free cells in row order and the colour is the remainder plus one.
  // A draw of 7 with five colours gives 7 % 5 + 1 = 3, stored as -3 for an announced atom.
  const int first = r[1] % 2;
  const int firstColour = r[2] % 5 + 1;
  const int secondColour = r[4] % 5 + 1;  // r[3] % 1 picks the one cell left
  std::srand(42);
  GameSpawnAtoms(SpawnAnnounced, 3);
  const int8_t atFirst = first == 0 ? BoardAt(5, 6) : BoardAt(8, 7);
  const int8_t atSecond = first == 0 ? BoardAt(8, 7) : BoardAt(5, 6);
  EXPECT_EQ(atFirst, -firstColour);
  EXPECT_EQ(atSecond, -secondColour);
  EXPECT_EQ(std::rand(), r[5]) << "five draws: the discarded one and two per atom";
  EXPECT_EQ(gGameRecord.prevSpawnTime, 77u);
  EXPECT_EQ(gGameRecord.lastSpawnTime, GameNowSeconds());
}

// The discarded draw comes before the search for free cells matters, so even a spawn that places
// nothing moves the random sequence on by one and records its time.
TEST_F(BoardTest, SpawnOnAFullBoardStillDrawsOnceAndShiftsTheTime) {
  StartPlay(GameTypeEasy);
  for (int8_t& v : gGameRecord.board) v = 2;
  gGameRecord.lastSpawnTime = 1234;
  const std::vector<int> r = RandSequence(9, 2);
  std::srand(9);
  GameSpawnAtoms(SpawnFull, 3);
  EXPECT_EQ(std::rand(), r[1]);
  EXPECT_EQ(gGameRecord.prevSpawnTime, 1234u);
  EXPECT_EQ(gGameRecord.lastSpawnTime, GameNowSeconds());
  for (int8_t v : gGameRecord.board) EXPECT_EQ(v, 2);
}

TEST_F(BoardTest, ModeTwoPlacesFullAtomsAndMarksTheirCells) {
  StartPlay(GameTypeEasy);
  // All cells are made clean first, so that a dirty cell found below can only come from this
  // spawn.
  for (int8_t& s : gGameRecord.cellState) s = kCellClean;
  GameSpawnAtoms(SpawnFull, 5);
  int placed = 0;
  for (int i = 0; i < kBoardCells; ++i) {
    if (gGameRecord.board[i] == 0) continue;
    ++placed;
    EXPECT_GE(gGameRecord.board[i], 1);
    EXPECT_LE(gGameRecord.board[i], 3);
    EXPECT_EQ(gGameRecord.cellState[i], kCellDirty);
  }
  EXPECT_EQ(placed, 5);
}

// The letters a, b and c load as announced atoms of colours 1, 2 and 3. The grown a at (1, 1)
// closes a square with its three neighbours of colour 1. The four atoms are still in the picture
// afterwards, because a molecule only marks its cells as popping and the drawing empties them
// later.
TEST_F(BoardTest, GrowthMakesAnnouncedAtomsFullAndTakesWhatTheyComplete) {
  StartPlay(GameTypeEasy);
  LoadBoard({"11......3", "1a.......", ".....b...", ".........", ".........", ".........", ".........", "........c"});
  GameGrowAtoms();
  EXPECT_EQ(DrawBoard(),
            "11......3\n11.......\n.....2...\n.........\n.........\n.........\n.........\n"
            "........3");
  EXPECT_EQ(CountCellsInState(kCellPopping), 4);
  EXPECT_EQ(gGameRecord.moveMolecules, 1);
}

TEST_F(BoardTest, AnAtomTakenEarlierInTheGrowthScanNoLongerMatches) {
  StartPlay(GameTypeEasy);
  // The first grown atom (1, 0) completes the left square; the second (2, 1) would complete
  // a square with (1, 1) and (1, 0) only if the taken atoms still counted.
  LoadBoard({"1a1......", "11a......", "..1......", ".........", ".........", ".........", ".........", "........."});
  GameGrowAtoms();
  EXPECT_EQ(gGameRecord.moveMolecules, 1);
  // Four is the left square alone. A second molecule would have raised both this count and the
  // number of molecules.
  EXPECT_EQ(gGameRecord.atomsCollected, 4);
  // The atom at (2, 1) did grow, so its cell has to be redrawn, but it belongs to no molecule and
  // therefore is dirty and not popping.
  EXPECT_EQ(CellStateAt(2, 1), kCellDirty);
}

struct FullBoardCase {
  const char* name;
  int announced;  // cells turned into announced atoms
  int emptyCells;
  int8_t animating;  // a cell state above 0, or 0
  bool full;
};

class FullBoardTest : public RulesTest, public ::testing::WithParamInterface<FullBoardCase> {};

// Every cell starts occupied and clean, and the case then spoils the board in one or more ways.
// One announced atom still counts as full, while a second one, an empty cell or a cell in the
// middle of an animation does not.
TEST_P(FullBoardTest, CountsOnlyAStillBoardWithAtMostOneAnnouncedAtom) {
  const FullBoardCase c = GetParam();
  StartPlay(GameTypeEasy);
  for (int i = 0; i < kBoardCells; ++i) {
    gGameRecord.board[i] = static_cast<int8_t>(i % 3 + 1);
    gGameRecord.cellState[i] = kCellClean;
  }
  // Announced atoms go to cells 10 and 30, empty ones are taken from cell 71 downwards and the
  // animation sits on cell 40, so the changes of a case never fall on the same cell.
  for (int i = 0; i < c.announced; ++i) gGameRecord.board[10 + 20 * i] *= -1;
  for (int i = 0; i < c.emptyCells; ++i) gGameRecord.board[71 - i] = 0;
  if (c.animating > 0) gGameRecord.cellState[40] = c.animating;
  EXPECT_EQ(GameIsBoardFull(), c.full);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FullBoardTest,
    ::testing::Values(FullBoardCase{"Occupied", 0, 0, 0, true}, FullBoardCase{"OneAnnounced", 1, 0, 0, true},
                      FullBoardCase{"TwoAnnounced", 2, 0, 0, false}, FullBoardCase{"OneEmpty", 0, 1, 0, false},
                      FullBoardCase{"Popping", 0, 0, 1, false}, FullBoardCase{"Exploding", 0, 0, 10, false},
                      FullBoardCase{"OneAnnouncedPopping", 1, 0, 3, false}),
    CaseName());

struct PixelCase {
  int pixel;
  int column;
  int row;
};

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

// The same number is looked up once as an x and once as a y. The two scales are offset against
// each other: 32 is already column 1 but still row 0, and 45 is 1 on both. Pixels outside the
// board give the nearest edge cell, so callers always get a valid index.
TEST_P(PixelTest, MapsToTheClampedCell) {
  EXPECT_EQ(GameColumnOfPixel(GetParam().pixel), GetParam().column);
  EXPECT_EQ(GameRowOfPixel(GetParam().pixel), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Pixels, PixelTest,
                         ::testing::Values(PixelCase{-3, 0, 0}, PixelCase{5, 0, 0}, PixelCase{20, 0, 0},
                                           PixelCase{31, 0, 0}, PixelCase{32, 1, 0}, PixelCase{45, 1, 1},
                                           PixelCase{159, 8, 7}, PixelCase{160, 8, 7}, PixelCase{239, 8, 7},
                                           PixelCase{250, 8, 7}));

TEST(PixelTableTest, EveryCellsKeyPixelMapsBackToIt) {
  for (int c = 0; c < kBoardColumns; ++c) EXPECT_EQ(GameColumnOfPixel(PixelX(c)), c);
  for (int r = 0; r < kBoardRows; ++r) EXPECT_EQ(GameRowOfPixel(PixelY(r)), r);
}

}  // namespace
