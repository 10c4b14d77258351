// The game's screens as application-state bits.
#pragma once

#include <cstdint>

// The framework keeps the state as 32 bits (KLGetState, KLRequestState).
enum GameState : uint32_t {
  StateTitle = 1,
  StateInstructions = 2,
  StateHighScores = 4,
  StateEnterHighScore = 8,
  StatePlaying = 16,
  StatePaused = 32,
  StateGameOver = 64,
  StateStartup = 512,
};
