// The rules' test fixture and its helpers.
#include "tests/game/rules_fixture.h"

#include <cstdlib>

#include "framework/kl_app.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"

// Puts the rules' global state into a known position, plays moves through the taps and ticks a
// player would cause, and reads the result back as text. SetUp runs before each test. A test that
// needs a game calls StartPlay and then LoadBoard, because StartPlay empties the board. PlayMove
// joins two taps to RunTravel, and everything they share lies in gGameRecord, gPlayState and
// gHookLog.
void RulesTest::SetUp() {
  KLResetFramework();
  GameResetRecords();
  InstallHookDoubles();
  std::srand(1);
}

void LoadBoard(const BoardPicture& rows) {
  for (int y = 0; y < kBoardRows; ++y) {
    const std::string row = rows[y];
    ASSERT_EQ(row.size(), static_cast<size_t>(kBoardColumns)) << "row " << y;
    for (int x = 0; x < kBoardColumns; ++x) {
      const char c = row[x];
      int8_t value = 0;
      if (c >= '1' && c <= '8') value = static_cast<int8_t>(c - '0');
      // Announced atoms are stored as negatives: 'c' gives -(2 + 1) = -3, which DrawBoard turns
      // back into 'c'.
      if (c >= 'a' && c <= 'h') value = static_cast<int8_t>(-(c - 'a' + 1));
      BoardAt(x, y) = value;
      CellStateAt(x, y) = kCellDirty;
    }
  }
}

std::string DrawBoard() {
  std::string out;
  for (int y = 0; y < kBoardRows; ++y) {
    for (int x = 0; x < kBoardColumns; ++x) {
      const int v = BoardAt(x, y);
      out += v == 0 ? '.' : (v > 0 ? static_cast<char>('0' + v) : static_cast<char>('a' - v - 1));
    }
    if (y + 1 < kBoardRows) out += '\n';
  }
  return out;
}

void StartPlay(uint32_t gameType) {
  gGameOptions.gameType = static_cast<GameType>(gameType);
  GameNew();
  for (int i = 0; i < kBoardCells; ++i) {
    gGameRecord.board[i] = 0;
    gGameRecord.cellState[i] = kCellDirty;
  }
  // Emptied last, so that whatever GameNew logged does not count in the test.
  gHookLog = HookLog{};
}

void TapCell(int column, int row) { GameBoardTap(KLPenKind::Down, PixelX(column), PixelY(row)); }

int RunTravel() {
  int ticks = 0;
  while (gGameRecord.phase == PhaseMoving && ticks < 100) {
    // Sets the last tick a full second back, so the step need not wait for real time.
    gPlayState.lastTickTime = GameNowHundredths() - 100;
    GameMoveStep();
    ++ticks;
  }
  EXPECT_NE(gGameRecord.phase, PhaseMoving) << "the atom never arrived";
  return ticks;
}

void PlayMove(int fromX, int fromY, int toX, int toY) {
  TapCell(fromX, fromY);
  ASSERT_EQ(gGameRecord.phase, PhaseSelected);
  TapCell(toX, toY);
  ASSERT_EQ(gGameRecord.phase, PhaseMoving);
  RunTravel();
}

void AnimateCells() {
  for (int i = 0; i < kBoardCells; ++i) {
    int8_t& state = gGameRecord.cellState[i];
    if (state < kCellPopping) continue;
    if (gGameRecord.board[i] <= 0) {  // nothing left to animate: drawn as it is
      state = kCellClean;
      continue;
    }
    const int8_t last = state < kCellExploding ? 3 : kCellLastState;
    // The state advances before the comparison: a pop at 3 still holds its atom and loses it on
    // the next call.
    if (++state > last) {
      gGameRecord.board[i] = 0;
      state = kCellDirty;
    }
  }
}

std::vector<int> RandSequence(unsigned seed, int n) {
  // This reseeds the one shared generator, so a caller that wants the rules to draw these same
  // values must call srand(seed) again afterwards.
  std::srand(seed);
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(std::rand());
  return values;
}

int CountCellsInState(int8_t state) {
  int count = 0;
  for (int8_t s : gGameRecord.cellState) count += s == state;
  return count;
}

bool SoundPlayed(int id) {
  for (const SoundCall& call : gHookLog.sounds) {
    if (call.id == id) return true;
  }
  return false;
}
