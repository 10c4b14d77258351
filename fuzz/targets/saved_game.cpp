// Fuzz target: a saved game of any 1072 bytes, stored as the game's data file and loaded back
// the way the game loads it (data file, checksum, soundness check); a record that is accepted
// is played for a few hundred frames of taps, cursor steps, bombs, undos and pointer drags.
#include <cstdlib>
#include <cstring>

#include "framework/kl_app.h"
#include "framework/platform/plat_clock.h"
#include "fuzz/support/fuzz_platform.h"
#include "game/game_rules.h"
#include "game/game_time.h"
#include "persistence/preferences.h"

namespace {

constexpr uint16_t kSavedGameFile = 26465;
constexpr int kFrames = 300;

// What the drawing code does to the cell states each frame: pops and explosions advance and
// empty their cells when done; drawn cells are marked for the next frame.
void DrawCells() {
  GameRecord& g = gGameRecord;
  for (int i = 0; i < kBoardCells; ++i) {
    int8_t& state = g.cellState[i];
    if (state >= kCellPopping) {
      ++state;
      if (state == kCellExploding || state > kCellLastState) {
        g.board[i] = 0;
        state = kCellDirty;
      }
    } else {
      state = kCellDirty;
    }
  }
}

// One playing frame as the frame loop runs it; false once the game has ended.
bool PlayFrame() {
  GameRecord& g = gGameRecord;
  PlayState& p = gPlayState;
  p.frameCounter = p.frameCounter >= 16384 ? 0 : p.frameCounter + 1;
  const bool timed = g.gameType == GameTypeTimed;
  if (timed && g.phase == PhaseMoving) GameClockRestart();
  GameRollScore();
  // The end test runs before the tick; once the game ends the next state is the game-over
  // screen, where the rules no longer run.
  const bool ends = (g.timeUp || GameIsBoardFull()) && g.endDelay <= 1;
  GameCheckEnd();
  if (ends) return false;
  if (!IsOnBoard(gGameCursor.column, gGameCursor.row)) gGameCursor = {0, 0};
  GameUpdatePopups();
  if (timed && GameClockTick()) {
    g.timeLeft = 0;
    g.timeUp = 1;
  }
  if (g.phase == PhaseMoving) GameMoveStep();
  p.lastTickTime = GameNowHundredths();
  DrawCells();
  return true;
}

// One player action chosen by the generator.
void Act() {
  const int choice = std::rand() % 16;
  const int x = std::rand() % 180;
  const int y = std::rand() % 180;
  if (choice < 6) {
    GameBoardTap(kTapPress, x, y);
  } else if (choice < 10) {
    static const int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const int* step = kSteps[std::rand() % 4];
    GameMoveCursor(step[0], step[1]);
  } else if (choice == 10) {
    GameBoardTap(kTapPress, 3, 3);  // the bomb
  } else if (choice == 11) {
    GameBoardTap(kTapPress, 68, 3);  // undo
  } else if (choice == 12) {
    GamePointerPress(x, y);
  } else if (choice == 13) {
    GamePointerDrag(x, y);
  } else if (choice == 14) {
    GamePointerRelease(x, y);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velbrin::fuzz::StartPlatformOnce();
  GameRecord stored{};
  std::memcpy(&stored, data, size < sizeof stored ? size : sizeof stored);
  // The checksum is no defence against a forged file: give every record a matching one, so
  // that what follows it is what gets tried.
  stored.checksum = KLComputeDataChecksum(&stored, sizeof stored);
  if (KLWriteDataFile(kSavedGameFile, &stored, sizeof stored) < 0) std::abort();

  GameResetRecords();
  if (KLReadDataFile(kSavedGameFile, &gGameRecord, sizeof gGameRecord) < 0) std::abort();
  if (KLComputeDataChecksum(&gGameRecord, sizeof gGameRecord) != gGameRecord.checksum) return 0;
  if (!GameRecordIsSound(gGameRecord)) return 0;

  // Resumed as a restart resumes it: no play block, the clock's reference taken afresh.
  std::srand(stored.checksum);
  gPlayState.lastTickTime = GameNowHundredths();
  GameClockRestart();
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame % 3 == 0) Act();
    plat::AdvanceClock(static_cast<uint32_t>(std::rand() % 40));
    if (!PlayFrame()) break;
  }
  return 0;
}
