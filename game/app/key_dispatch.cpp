// The controller's keys and the keypad's characters in each state, and the letter commands.
#include "framework/kl_app.h"
#include "framework/kl_menubar.h"
#include "game/app/app_callbacks.h"
#include "game/app/game_dialogs.h"
#include "game/app/game_flow.h"
#include "game/app/game_input.h"
#include "game/app/game_states.h"
#include "game/app/title_buttons.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "platform/plat_types.h"

namespace {

// Turns virtual keys and keypad characters into cursor moves, board taps and title presses, chosen
// by the current state. GameKeyDispatch takes the keys and GameCharDispatch the characters; in
// play both do nothing while an atom travels, and when paused they resume the game. AppKeyEvent
// runs GameCharDispatch first and then handles the letter commands, which work in play or paused.
void Tap(GamePoint point) { GameBoardTap(KLPenKind::Down, point.x, point.y); }

void PressCursorCell() { Tap(CellTapPoint(gGameCursor.column, gGameCursor.row)); }

void TitleKey(uint32_t key) {
  // This is a reference, so each step changes the selected type at once. Up and Down move through
  // Easy, Hard, Timed and stop at the ends: from Timed, Up gives Hard and Down changes nothing.
  GameType& type = gGameOptions.gameType;
  if (key == VK_UP) {
    if (type == GameTypeHard)
      type = GameTypeEasy;
    else if (type == GameTypeTimed)
      type = GameTypeHard;
  } else if (key == VK_DOWN) {
    if (type == GameTypeEasy)
      type = GameTypeHard;
    else if (type == GameTypeHard)
      type = GameTypeTimed;
  } else if (key == VK_RETURN) {
    // Return sends a press at the chosen button's own point, so the game starts through
    // AppPenEvent just as a click would start it.
    const GamePoint press = GameTitleButtonOf(type).press;
    AppPenEvent(KLPenKind::Down, press.x, press.y);
  }
}

void BackToTitle() { GameGoToScreen(StateTitle, kMenuBarTitle); }

bool TravelOn() { return gGameRecord.phase == PhaseMoving; }

bool IsGameState(uint32_t state) { return state == StatePlaying || state == StatePaused; }

}  // namespace

void GameKeyDispatch(uint32_t key) {
  // Ctrl alone is half of a desktop shortcut, not a key press of the phone.
  if (key == VK_CONTROL) return;
  switch (KLGetState()) {
    case StateTitle: TitleKey(key); break;
    case StateInstructions:
    case StateHighScores: BackToTitle(); break;
    case StatePlaying:
      if (TravelOn()) break;
      if (key == VK_LEFT)
        GameMoveCursor(-1, 0);
      else if (key == VK_UP)
        GameMoveCursor(0, -1);
      else if (key == VK_RIGHT)
        GameMoveCursor(1, 0);
      else if (key == VK_DOWN)
        GameMoveCursor(0, 1);
      else if (key == VK_RETURN)
        PressCursorCell();
      break;
    case StatePaused: GameResumeOrBomb(); break;
    default: break;
  }
}

void GameCharDispatch(uint16_t code) {
  switch (KLGetState()) {
    case StateTitle:
      if (code == '2')
        TitleKey(VK_UP);
      else if (code == '8')
        TitleKey(VK_DOWN);
      else if (code == '5')
        TitleKey(VK_RETURN);
      break;
    case StateInstructions:
    case StateHighScores: BackToTitle(); break;
    case StatePlaying:
      if (TravelOn()) break;
      switch (code) {
        case '1': Tap(kBombTapPoint); break;
        case '2': GameMoveCursor(0, -1); break;
        case '3': Tap(kUndoTapPoint); break;
        case '4': GameMoveCursor(-1, 0); break;
        case '5': PressCursorCell(); break;
        case '6': GameMoveCursor(1, 0); break;
        case '8': GameMoveCursor(0, 1); break;
        default: break;
      }
      break;
    case StatePaused: GameResumeOrBomb(); break;
    default: break;
  }
}

void AppKeyEvent(uint16_t code) {
  // Read before GameCharDispatch, which may request another state. With 'u' while paused, the
  // character first resumes the game, but state still holds StatePaused, so no move is undone. A
  // '5' that starts a game from the title ends at the check below.
  const uint32_t state = KLGetState();
  GameCharDispatch(code);
  if (!IsGameState(state)) return;
  switch (code) {
    case 'a':
    case 'e':
      if (GameConfirmAbandon()) GameGoToScreen(StateHighScores, kMenuBarTitle);
      break;
    case 'g': GameShowOptions(); break;
    case 'u':
      if (state == StatePlaying) GameUndo();
      break;
    default: break;
  }
}
