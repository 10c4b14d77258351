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

// Records each pointer event for the hover marks, then routes it by state. On the title a press
// opens the instructions or picks a type and starts that game; in play, press, drag and release go
// to the gesture functions; on the other screens handled here a press moves on or resumes the
// game.
void TitlePress(int x, int y) {
  GameResetBoardDrawn();
  if (GameTitleInstructionsAt(x, y)) {
    GameGoToScreen(StateInstructions, kMenuBarInstructions);
  } else if (const std::optional<GameType> type = GameTitleButtonAt(x, y)) {
    gGameOptions.gameType = *type;
    GameStartOrResume();
  }
}

void PlayingPointer(KLPenKind kind, int x, int y) {
  if (kind == KLPenKind::Down)
    GamePointerPress(x, y);
  else if (kind == KLPenKind::Move)
    GamePointerDrag(x, y);
  else if (kind == KLPenKind::Up)
    GamePointerRelease(x, y);
}

}  // namespace

void AppPenEvent(KLPenKind kind, int16_t x, int16_t y) {
  // Tracking comes before the hover check, or the marks would miss hovers.
  GameTrackPointer(kind, x, y);
  // A hover only moves the marks the screens draw: it changes nothing else.
  if (kind == KLPenKind::Hover) return;
  GameSetFrameRate();
  switch (KLGetState()) {
    case StateTitle:
      if (kind == KLPenKind::Down) TitlePress(x, y);
      break;
    case StateInstructions:
    case StateHighScores:
      // Acting on Down alone keeps the release of the press that opened this screen from closing
      // it again.
      if (kind == KLPenKind::Down) GameGoToScreen(StateTitle, kMenuBarTitle);
      break;
    case StatePlaying: PlayingPointer(kind, x, y); break;
    case StatePaused:
      if (kind == KLPenKind::Down) GameResumeOrBomb();
      break;
    case StateGameOver:
      if (kind == KLPenKind::Down) GameGoToScreen(StateEnterHighScore, kMenuBarTitle);
      break;
    default: break;
  }
}
