// Whole seeded games played to the end by taps alone through the game's own frame loop, the
// record checked after every move.
#include <algorithm>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>

#include "framework/kl_app.h"
#include "game/app/game_flow.h"
#include "game/app/game_states.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/screen_fixture.h"

using velbrin::test::GameScreenTest;

namespace {

struct Cell {
  int x, y;
};

struct GameSummary {
  int moves = 0;
  int molecules = 0;
  int bombs = 0;
  int undos = 0;
  int levelUps = 0;
  bool timeRanOut = false;
};

bool GameEnded() {
  return std::find(gHookLog.musicStates.begin(), gHookLog.musicStates.end(), StateGameOver) !=
         gHookLog.musicStates.end();
}

// One frame of the game's own loop: 10 ms of the virtual clock in play. The game may be
// stored at any frame: every record it makes must load again.
void PlayFrame() {
  GameScreenTest::Frames(1);
  if (!GameRecordIsSound(gGameRecord)) ADD_FAILURE() << "a record the game made is refused";
}

bool Animating() {
  for (int8_t s : gGameRecord.cellState) {
    if (s > 0) return true;
  }
  return false;
}

// The player waits at least a frame, and until the atom has arrived and the pops are over.
void WaitForTheBoard() {
  for (int frame = 0; frame < 2000 && !GameEnded(); ++frame) {
    PlayFrame();
    if (gGameRecord.phase != PhaseMoving && !Animating()) return;
  }
}

// The player's own reckoning of the shortest way from (sx, sy) to every cell.
std::vector<int> Distances(int sx, int sy) {
  std::vector<int> distance(kBoardCells, -1);
  std::queue<Cell> queue;
  distance[CellIndex(sx, sy)] = 0;
  queue.push({sx, sy});
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop();
    const Cell next[4] = {{c.x, c.y - 1}, {c.x, c.y + 1}, {c.x - 1, c.y}, {c.x + 1, c.y}};
    for (const Cell& n : next) {
      if (!IsOnBoard(n.x, n.y) || BoardAt(n.x, n.y) > 0) continue;
      int& d = distance[CellIndex(n.x, n.y)];
      if (d >= 0) continue;
      d = distance[CellIndex(c.x, c.y)] + 1;
      queue.push(n);
    }
  }
  return distance;
}

// How close an atom of colour arriving at (x, y) from (sx, sy) comes to a molecule: the most
// matching cells of one 2 x 2 square around it, 4 for a molecule.
int SquareMatches(int sx, int sy, int x, int y, int colour) {
  auto matches = [&](int cx, int cy) {
    if (cx == x && cy == y) return 1;
    if (cx == sx && cy == sy) return 0;
    return IsOnBoard(cx, cy) && BoardAt(cx, cy) == colour && CellStateAt(cx, cy) <= 0 ? 1 : 0;
  };
  int best = 0;
  for (int dx = -1; dx <= 0; ++dx) {
    for (int dy = -1; dy <= 0; ++dy) {
      if (!IsOnBoard(x + dx, y + dy) || !IsOnBoard(x + dx + 1, y + dy + 1)) continue;
      best = std::max(best, matches(x + dx, y + dy) + matches(x + dx + 1, y + dy) + matches(x + dx, y + dy + 1) +
                                matches(x + dx + 1, y + dy + 1));
    }
  }
  return best;
}

void ExpectRecordHolds(const GameRecord& g, const char* when) {
  SCOPED_TRACE(when);
  ASSERT_TRUE(GameRecordIsSound(g));
  for (int i = 0; i < kBoardCells; ++i) {
    ASSERT_LE(std::abs(g.board[i]), g.colours) << "cell " << i;
    ASSERT_GE(g.cellState[i], kCellClean);
    ASSERT_LE(g.cellState[i], kCellLastState);
  }
  ASSERT_GE(g.score, 0);
  ASSERT_LE(g.score, 999999);
  ASSERT_LE(g.shownScore, g.score);
  ASSERT_EQ(g.bombs % 5, 0);
  ASSERT_LE(g.bombs, 30);
  ASSERT_LE(g.combo, g.bestCombo);
  ASSERT_TRUE(g.closedCount + g.openCount == 0 || g.closedCount + g.openCount == kBoardCells);
  const int startColours = g.gameType == GameTypeEasy ? 3 : 5;
  if (g.gameType == GameTypeTimed) {
    ASSERT_EQ(g.level, 1);
    ASSERT_EQ(g.colours, 5);
  } else {
    ASSERT_LT(g.levelMolecules, 17);
    ASSERT_EQ(g.colours, std::min(8, startColours + g.level - 1));
  }
}

// Plays one game to its end. The player blows a bomb now and then, undoes now and then, and
// otherwise moves an atom where it makes a molecule, or comes closest to one, with now and
// then a move anywhere it can go.
GameSummary PlayWholeGame(unsigned seed, uint32_t gameType, uint32_t thinkHundredths = 0) {
  GameSummary summary;
  InstallRecordingRealCalls();
  KLSetState(StateTitle);
  std::srand(seed);
  std::mt19937 player(seed * 7919u + gameType);
  gGameOptions.gameType = static_cast<GameType>(gameType);
  GameStartNew();
  PlayFrame();
  EXPECT_EQ(KLGetState(), StatePlaying);
  ExpectRecordHolds(gGameRecord, "new game");
  for (int turn = 0; turn < 5000 && !GameEnded(); ++turn) {
    WaitForTheBoard();
    if (GameEnded()) break;
    GameRecord& g = gGameRecord;
    if (g.gameType == GameTypeTimed && thinkHundredths > 0) {
      GameScreenTest::Run(10 * thinkHundredths);  // the clock runs while the player thinks
      if (g.timeUp) continue;                     // the next frame ends the game
    }
    const int level = g.level;
    const int molecules = g.atomsCollected;

    if (g.bombs > 0 && player() % 4 == 0) {
      GameBoardTap(KLPenKind::Down, 3, 3);
      EXPECT_EQ(g.bombs, 0);
      EXPECT_EQ(g.phase, PhaseIdle);
      ++summary.bombs;
    } else if (player() % 20 == 0) {
      const bool available = gPlayState.undoAvailable;
      GameBoardTap(KLPenKind::Down, 68, 3);
      EXPECT_EQ(gHookLog.sounds.back().id, available ? SoundSelect : SoundInvalid);
      summary.undos += available;
    } else {
      // Every move the player can see, and those that come closest to a molecule.
      struct Move {
        Cell from, to;
        int distance;
      };
      std::vector<Move> moves, best;
      int bestMatches = 0;
      for (int sx = 0; sx < kBoardColumns; ++sx) {
        for (int sy = 0; sy < kBoardRows; ++sy) {
          if (BoardAt(sx, sy) <= 0) continue;
          const std::vector<int> distance = Distances(sx, sy);
          for (int tx = 0; tx < kBoardColumns; ++tx) {
            for (int ty = 0; ty < kBoardRows; ++ty) {
              const int d = distance[CellIndex(tx, ty)];
              if (d <= 0) continue;
              const Move m{{sx, sy}, {tx, ty}, d};
              moves.push_back(m);
              const int matches = SquareMatches(sx, sy, tx, ty, BoardAt(sx, sy));
              if (matches > bestMatches) {
                bestMatches = matches;
                best.clear();
              }
              if (matches == bestMatches) best.push_back(m);
            }
          }
        }
      }
      if (moves.empty()) {
        ADD_FAILURE() << "no move left on a board that does not count as full";
        return summary;
      }
      const std::vector<Move>& pool = player() % 8 != 0 ? best : moves;
      const Move m = pool[player() % pool.size()];
      TapCell(m.from.x, m.from.y);
      EXPECT_EQ(g.phase, PhaseSelected);
      EXPECT_TRUE(GameRecordIsSound(g)) << "a selection the game made is refused";
      TapCell(m.to.x, m.to.y);
      EXPECT_EQ(g.phase, PhaseMoving);
      EXPECT_EQ(g.pathLength - 1, m.distance) << "the traced path is a shortest one";
      ++summary.moves;
      WaitForTheBoard();
    }
    ExpectRecordHolds(gGameRecord, ("turn " + std::to_string(turn)).c_str());
    if (::testing::Test::HasFatalFailure()) return summary;
    summary.molecules += gGameRecord.atomsCollected > molecules;
    summary.levelUps += gGameRecord.level > level;
  }
  EXPECT_TRUE(GameEnded()) << "the game did not end";
  EXPECT_TRUE(GameRecordIsSound(gGameRecord)) << "the ended game, stored at game over, is refused";
  summary.timeRanOut = gGameRecord.timeUp != 0;
  return summary;
}

struct WholeGameCase {
  unsigned seed;
  uint32_t gameType;
  uint32_t thinkHundredths;  // time trial: the time the player takes before each tap
  // What these seeds' games are known to go through, so that the checks saw it happen.
  bool usesABomb;
  bool levelsUp;
  bool timeRunsOut;
};

class WholeGameTest : public GameScreenTest, public ::testing::WithParamInterface<WholeGameCase> {};
class SeededGameTest : public GameScreenTest {};

TEST_P(WholeGameTest, PlaysToTheEndWithTheRecordSoundThroughout) {
  const WholeGameCase c = GetParam();
  const GameSummary summary = PlayWholeGame(c.seed, c.gameType, c.thinkHundredths);
  ASSERT_FALSE(HasFatalFailure());
  const GameRecord& g = gGameRecord;
  EXPECT_GT(summary.moves, 5);
  EXPECT_GT(summary.molecules, 0);
  EXPECT_EQ(g.finalScore, g.score);
  // The game ended on a full board (every announced atom made full) or on the clock.
  bool boardFull = true;
  for (int i = 0; i < kBoardCells; ++i) boardFull = boardFull && g.board[i] > 0;
  EXPECT_EQ(summary.timeRanOut, c.timeRunsOut);
  EXPECT_EQ(boardFull, !c.timeRunsOut);
  if (c.usesABomb) {
    EXPECT_GT(summary.bombs, 0);
  }
  if (c.levelsUp) {
    EXPECT_GT(summary.levelUps, 0);
  }
  std::printf(
      "seed %u type %u: %d moves, %d molecule moves, %d bombs, %d undos, %d level-ups, "
      "score %d%s\n",
      c.seed, c.gameType, summary.moves, summary.molecules, summary.bombs, summary.undos, summary.levelUps, g.score,
      summary.timeRanOut ? ", time ran out" : "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGameTest,
                         ::testing::Values(WholeGameCase{9, GameTypeEasy, 0, true, true, false},
                                           WholeGameCase{12, GameTypeEasy, 0, true, true, false},
                                           WholeGameCase{3, GameTypeHard, 0, false, false, false},
                                           WholeGameCase{4, GameTypeHard, 0, false, false, false},
                                           WholeGameCase{5, GameTypeTimed, 250, false, false, true},
                                           WholeGameCase{6, GameTypeTimed, 0, false, false, false}));

// Many more seeded games of every type: every record met on the way loads again (PlayFrame
// checks each frame).
TEST_F(SeededGameTest, EveryRecordOfManySeededGamesIsSound) {
  for (uint32_t gameType : {GameTypeEasy, GameTypeHard, GameTypeTimed}) {
    for (unsigned seed = 100; seed < 106; ++seed) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " type " << gameType);
      PlayWholeGame(seed, gameType, gameType == GameTypeTimed ? 150 : 0);
      ASSERT_FALSE(HasFailure());
      Restart();
    }
  }
}

// The same seed and the same taps give the same game in a fresh program.
TEST_F(SeededGameTest, AGameFromOneSeedIsTheSameEachTime) {
  PlayWholeGame(11, GameTypeHard);
  const GameRecord first = gGameRecord;
  Restart();
  PlayWholeGame(11, GameTypeHard);
  EXPECT_EQ(first.score, gGameRecord.score);
  EXPECT_EQ(first.atomsCollected, gGameRecord.atomsCollected);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.board), kBoardCells),
            std::string(reinterpret_cast<const char*>(gGameRecord.board), kBoardCells));
}

}  // namespace
