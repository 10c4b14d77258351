// The course of a game: the frame's rules step, starting, pausing, resuming and abandoning.
#pragma once

#include <cstdint>

// Soft-key bars: the title's and the game's.
inline constexpr uint16_t kMenuBarTitle = 7800;
inline constexpr uint16_t kMenuBarGame = 7801;

// Frames the end of a game shows its summary before the score goes to the table.
inline constexpr int kGameOverFrames = 25;

void GameTick();
void GamePlayFrame();
void GameStartOrResume();
void GameStartNew();
void GameTogglePause();
void GameResumeOrBomb();
bool GameConfirmAbandon();
// Counts a frame of the current state; after `frames` of them, requests `state`.
void GameWaitFrames(uint32_t state, int frames);
