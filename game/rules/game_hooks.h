// What the rules call out to (sounds, the score panel, the music), through one table of
// function pointers: the game fills it with the real calls, tests put recorders in their place.
#pragma once

#include <cstdint>

// Game sound ids.
inline constexpr int SoundInvalid = 0;
inline constexpr int SoundMolecule = 1;
inline constexpr int SoundTimerTick = 2;
inline constexpr int SoundLevelUp = 3;
inline constexpr int SoundGameOver = 4;
inline constexpr int SoundBomb = 5;
inline constexpr int SoundSelect = 6;
inline constexpr int SoundAtomMove = 7;
inline constexpr int SoundAmbient = 8;

// Plays game sound id placed at game pixel column x in the stereo field.
void GamePlaySound(int id, int x);
// Composes the shown score into the score panel.
void GameDrawScorePanel();
// Starts the music position that belongs to an application state.
void GameMusicForState(uint32_t state);

struct GameOutwardCalls {
  void (*playSound)(int id, int x);
  void (*drawScorePanel)();
  void (*musicForState)(uint32_t state);
};

// The calls the rules make; the real ones unless a test has swapped them.
extern GameOutwardCalls gGameCalls;
inline constexpr GameOutwardCalls kGameRealCalls{GamePlaySound, GameDrawScorePanel, GameMusicForState};
