// The cost of the game's frames on the headless backend: the animated title, and a playing
// frame with an atom travelling and the HUD drawn, on the phone's screen and a larger one; and
// the device screen composed as the window shows it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_flow.h"
#include "game/app/game_states.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "platform/headless/headless_backend.h"
#include "platform/plat_init.h"
#include "platform/plat_screen.h"

namespace {

// The whole program started headless in a scratch directory, on a screen of the given size.
struct StartedGame {
  StartedGame(int width, int height) {
    dir = std::filesystem::temp_directory_path() / ("velbrin-bench-" + std::to_string(::getpid()));
    plat::Options options;
    options.headless = true;
    options.configDir = (dir / "config").string();
    options.dataDir = (dir / "data").string();
    options.screenWidth = width;
    options.screenHeight = height;
    started = plat::Start(options, plat::CreateHeadlessBackend);
    if (!started) return;
    KLResetFramework();
    GameResetRecords();
    KLSetAppCallbacks(GameAppCallbacks());
    AppConfigure(&gKLApp);
    started = KLCreateMainWindow(nullptr, 1) == 0;
    AppFrame();  // the start-up state gives way to the title
    AppFrame();
  }
  ~StartedGame() {
    if (started) KLStopApplication();
    plat::Stop();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  bool started = false;
};

void Title(benchmark::State& state, int width, int height) {
  StartedGame game(width, height);
  if (!game.started) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) {
    AppFrame();
    benchmark::ClobberMemory();
  }
}

// An atom sent across an empty board; the clock stands still, so it stays on its way.
void SendAtom() {
  for (int i = 0; i < kBoardCells; ++i) {
    gGameRecord.board[i] = 0;
    gGameRecord.cellState[i] = kCellDirty;
  }
  BoardAt(0, 0) = 3;
  gGameCursor = {0, 0};
  GameBoardTap(KLPenKind::Down, CellTapPoint(0, 0).x, CellTapPoint(0, 0).y);
  GameBoardTap(KLPenKind::Down, CellTapPoint(8, 7).x, CellTapPoint(8, 7).y);
}

void PlayingFrame(benchmark::State& state, int width, int height) {
  StartedGame game(width, height);
  if (!game.started) {
    state.SkipWithError("the game did not start");
    return;
  }
  GameStartNew();
  AppFrame();
  SendAtom();
  for (auto _ : state) {
    if (gGameRecord.phase != PhaseMoving) {
      state.PauseTiming();
      SendAtom();
      state.ResumeTiming();
    }
    AppFrame();
    benchmark::ClobberMemory();
  }
}

// The device screen (title bar, the title, soft-key bar) composed into the store the window is
// drawn from: what each present of the window begins with.
void ComposeScreen(benchmark::State& state, int width, int height) {
  StartedGame game(width, height);
  if (!game.started) {
    state.SkipWithError("the game did not start");
    return;
  }
  AppFrame();
  plat::PixelStore screen(width, height);
  for (auto _ : state) {
    plat::ComposeDeviceScreen(screen);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

// The whole store filled with black (two equal bytes) and with a colour whose bytes differ.
void FillStore(benchmark::State& state, uint16_t colour) {
  plat::PixelStore store(176, 220);
  for (auto _ : state) {
    store.fill(colour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 176 * 220);
}

BENCHMARK_CAPTURE(Title, phone_176x220, 176, 220);
BENCHMARK_CAPTURE(Title, screen_240x320, 240, 320);
BENCHMARK_CAPTURE(PlayingFrame, phone_176x220, 176, 220);
BENCHMARK_CAPTURE(PlayingFrame, screen_240x320, 240, 320);
BENCHMARK_CAPTURE(ComposeScreen, phone_176x220, 176, 220);
BENCHMARK_CAPTURE(FillStore, black, 0x0000);
BENCHMARK_CAPTURE(FillStore, blue, 0x001F);

}  // namespace
