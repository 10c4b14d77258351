// The game's screens as application-state bits.
#pragma once

#include <cstdint>

inline constexpr uint32_t StateTitle = 1;
inline constexpr uint32_t StateInstructions = 2;
inline constexpr uint32_t StateHighScores = 4;
inline constexpr uint32_t StateEnterHighScore = 8;
inline constexpr uint32_t StatePlaying = 16;
inline constexpr uint32_t StatePaused = 32;
inline constexpr uint32_t StateGameOver = 64;
inline constexpr uint32_t StateStartup = 512;
