// What the rules call out to (sounds, the score panel, the music), through one table of
// function pointers: the game fills it with the real calls, tests put recorders in their place.
#pragma once

#include <cstdint>

// Game sound ids: the index of each sound in the game's sound table.
enum GameSound : int {
  SoundInvalid = 0,
  SoundMolecule = 1,
  SoundTimerTick = 2,
  SoundLevelUp = 3,
  SoundGameOver = 4,
  SoundBomb = 5,
  SoundSelect = 6,
  SoundAtomMove = 7,
  SoundAmbient = 8,
};

// Plays game sound id placed at game pixel column x in the stereo field.
void GamePlaySound(GameSound id, int x);
// Composes the shown score into the score panel.
void GameDrawScorePanel();
// Starts the music position that belongs to an application state.
void GameMusicForState(uint32_t state);

struct GameOutwardCalls {
  void (*playSound)(GameSound id, int x);
  void (*drawScorePanel)();
  void (*musicForState)(uint32_t state);
};

// The calls the rules make; the real ones unless a test has swapped them.
extern GameOutwardCalls gGameCalls;
inline constexpr GameOutwardCalls kGameRealCalls{GamePlaySound, GameDrawScorePanel, GameMusicForState};
