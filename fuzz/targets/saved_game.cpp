// Fuzz target: a saved game of any 1072 bytes, stored as the game's data file and loaded by the
// game's own GameLoadAll at a start that finds the game paused; a record that is resumed is
// played by the game's frame loop (AppFrame on the frame timer, drawing included) for a few
// hundred frames of taps, cursor steps, bombs, undos and pointer drags.
#include <cstdlib>
#include <cstring>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "fuzz/support/fuzz_platform.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_states.h"
#include "game/app/game_store.h"
#include "game/layout.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "persistence/preferences.h"
#include "platform/plat_clock.h"

namespace {

constexpr int kFrames = 300;

void StartGameOnce() {
  static bool started = false;
  if (started) return;
  velbrin::fuzz::StartPlatformOnce();
  KLSetAppCallbacks(GameAppCallbacks());
  AppConfigure(&gKLApp);
  if (KLCreateMainWindow(nullptr, 1) < 0) {
    std::abort();  // the game itself does not start: no input could be tried
  }
  started = true;
}

// One player action chosen by the generator, made as the input layer makes it.
void Act() {
  const int choice = std::rand() % 16;
  const int x = std::rand() % 180;
  const int y = std::rand() % 180;
  if (choice < 6) {
    GameBoardTap(KLPenKind::Down, x, y);
  } else if (choice < 10) {
    static const int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const int* step = kSteps[std::rand() % 4];
    GameMoveCursor(step[0], step[1]);
  } else if (choice == 10) {
    GameBoardTap(KLPenKind::Down, kBombTapPoint.x, kBombTapPoint.y);
  } else if (choice == 11) {
    GameBoardTap(KLPenKind::Down, kUndoTapPoint.x, kUndoTapPoint.y);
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
  StartGameOnce();
  GameRecord stored{};
  std::memcpy(&stored, data, size < sizeof stored ? size : sizeof stored);
  // The checksum is no defence against a forged file: give every record a matching one, so
  // that what follows it is what gets tried.
  stored.checksum = KLComputeDataChecksum(&stored, sizeof stored);
  if (KLWriteDataFile(kGameRecordCreator, &stored, sizeof stored) < 0) std::abort();

  // A start that finds a game paused, as the framework's stored state says.
  GameResetStore();
  GameResetRecords();
  KLSetState(StatePaused);
  GameLoadAll();
  if (KLGetState() != StatePaused) return 0;              // refused: the game opens on the title
  if (!GameRecordIsSound(gGameRecord)) __builtin_trap();  // nothing unsound may be resumed

  std::srand(stored.checksum);
  KLRequestState(StatePlaying);
  for (int frame = 0; frame < kFrames; ++frame) {
    plat::AdvanceClock(10u * static_cast<uint32_t>(gKLRunState.frameInterval > 0 ? gKLRunState.frameInterval : 1));
    // The game over screen leads to the name dialog, which waits for a player.
    if (KLGetState() != StatePlaying) break;
    if (frame % 3 == 0) Act();
  }
  return 0;
}
