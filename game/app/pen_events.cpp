// The pointer in each state: the title's buttons, leaving the other screens, the board.
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/frame_rate.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"
#include "game/app/pointer_marks.h"
#include "game/app/title_buttons.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"

namespace {

constexpr int kPenRelease = 0;
constexpr int kPenPress = 1;
constexpr int kPenDrag = 2;

void TitlePress(int x, int y) {
  GameResetBoardDrawn();
  if (GameTitleInstructionsAt(x, y)) {
    GameGoToScreen(StateInstructions, kMenuBarInstructions);
  } else if (const std::optional<uint32_t> type = GameTitleButtonAt(x, y)) {
    gGameOptions.gameType = *type;
    GameStartOrResume();
  }
}

void PlayingPointer(int kind, int x, int y) {
  if (kind == kPenPress)
    GamePointerPress(x, y);
  else if (kind == kPenDrag)
    GamePointerDrag(x, y);
  else if (kind == kPenRelease)
    GamePointerRelease(x, y);
}

}  // namespace

void AppPenEvent(int kind, int16_t x, int16_t y) {
  GameTrackPointer(kind, x, y);
  // A hover only moves the marks the screens draw: it changes nothing else.
  if (kind == kKLPenHover) return;
  GameSetFrameRate();
  switch (KLGetState()) {
    case StateTitle:
      if (kind == kPenPress) TitlePress(x, y);
      break;
    case StateInstructions:
    case StateHighScores:
      if (kind == kPenPress) GameGoToScreen(StateTitle, kMenuBarTitle);
      break;
    case StatePlaying: PlayingPointer(kind, x, y); break;
    case StatePaused:
      if (kind == kPenPress) GameResumeOrBomb();
      break;
    case StateGameOver:
      if (kind == kPenPress) GameGoToScreen(StateEnterHighScore, kMenuBarTitle);
      break;
    default: break;
  }
}
