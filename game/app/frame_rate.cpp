// Sets the framework's frame interval and frame parameter from the current state: every
// frame on the title and in play, every fourth on the instructions, every twentieth elsewhere.
#include "game/app/frame_rate.h"

#include "framework/kl_app.h"
#include "framework/kl_window.h"
#include "game/app/game_states.h"

void GameSetFrameRate() {
  switch (KLGetState()) {
    case StateTitle:
      KLStartFrameTimer(1);
      KLSetFrameParameter(4);
      break;
    case StateInstructions:
      KLStartFrameTimer(4);
      KLSetFrameParameter(3);
      break;
    case StatePlaying:
      KLStartFrameTimer(1);
      KLSetFrameParameter(4);
      break;
    default:
      KLStartFrameTimer(20);
      KLSetFrameParameter(19);
      break;
  }
}
