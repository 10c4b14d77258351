// The end of a game: a full board or a time trial run out.
#include <cstdlib>

#include "framework/kl_app.h"
#include "game/app/game_states.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

void GameCheckEnd() {
  GameRecord& g = gGameRecord;
  if (!g.timeUp && !GameIsBoardFull()) return;
  if (--g.endDelay > 0) return;
  // Announced atoms become full and every atom pops in the end animation.
  for (int i = 0; i < kBoardCells; ++i) {
    g.board[i] = static_cast<int8_t>(std::abs(g.board[i]));
    g.cellState[i] = kCellPopping;
  }
  gGameCalls.playSound(SoundGameOver, kScreenMiddle);
  g.finalScore = g.score;
  KLRequestState(StateGameOver);
  gGameCalls.musicForState(StateGameOver);
}
