// The started game for the input tests: alerts answered and noted, games started on the
// title, and the window messages the platform would deliver.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/kl_app.h"
#include "game/app/game_flow.h"
#include "game/app/game_states.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "platform/plat_alert.h"
#include "platform/plat_window.h"
#include "tests/game/screen_fixture.h"

namespace velbrin::test {

class InputTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    plat::SetAlertAnswerer([this](uint16_t id, std::u16string_view, uint32_t) {
      alerts_.push_back(id);
      return answer_;
    });
    Frames(1);  // the start-up state gives way to the title
  }
  void TearDown() override {
    plat::SetAlertAnswerer(nullptr);
    GameScreenTest::TearDown();
  }

  // A game of the type, started from the title and running.
  void StartGame(uint32_t type) {
    gGameOptions.gameType = static_cast<GameType>(type);
    GameStartOrResume();
    Frames(2);
    ASSERT_EQ(KLGetState(), StatePlaying);
  }
  // A board empty but for the atoms given, the cursor at (0, 0): no growth for a while.
  static void ClearBoard() {
    for (int i = 0; i < kBoardCells; ++i) {
      gGameRecord.board[i] = 0;
      gGameRecord.cellState[i] = kCellDirty;
    }
    gGameCursor = {0, 0};
  }
  static void Send(uint32_t message, uint32_t wParam = 0, int32_t lParam = 0) {
    plat::SendMessage(gKLContext.mainWindow, message, wParam, lParam);
  }
  static void Key(uint32_t key) { Send(WM_KEYDOWN, key); }
  static void Char(char16_t c) { Send(WM_CHAR, c); }
  // A press of the board cell as the centre press makes it.
  static void TapAt(int column, int row) { GameBoardTap(KLPenKind::Down, column * 16 + 18, row * 16 + 31); }
  static int CountExploding() {
    int n = 0;
    for (int8_t s : gGameRecord.cellState) n += s >= kCellExploding;
    return n;
  }
  // The state once the next frame has taken what was asked for.
  static uint32_t StateAfterFrame() {
    Frames(1);
    return KLGetState();
  }

  int answer_ = IDOK;
  std::vector<uint16_t> alerts_;
};

}  // namespace velbrin::test
