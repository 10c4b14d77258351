// The game's input: keys, characters, the pointer on the title and the commands of the
// soft-key menus, and the screens they lead to.
#pragma once

#include <cstdint>

// Commands of the soft keys, their menus and the desktop's shortcuts.
inline constexpr uint16_t kCommandNew = 1800;
inline constexpr uint16_t kCommandPause = 1801;
inline constexpr uint16_t kCommandAbandon = 1802;
inline constexpr uint16_t kCommandNothing = 1803;
inline constexpr uint16_t kCommandResetHighScores = 1804;
inline constexpr uint16_t kCommandOptions = 1805;
inline constexpr uint16_t kCommandInstructions = 1808;
inline constexpr uint16_t kCommandAbout = 1809;
inline constexpr uint16_t kCommandViewHighScores = 1811;
inline constexpr uint16_t kCommandUndoMove = 1815;
inline constexpr uint16_t kCommandExit = 1816;
inline constexpr uint16_t kCommandEffects = 1817;
inline constexpr uint16_t kCommandMusic = 1853;
inline constexpr uint16_t kCommandSoundSettings = 1854;
inline constexpr uint16_t kCommandBombOnResume = 1855;
inline constexpr uint16_t kCommandBuildDetails = 1900;

// The bar of the instructions screen (the title's and the game's are in game_flow.h).
inline constexpr uint16_t kMenuBarInstructions = 7802;

// The game's questions and notices.
inline constexpr uint16_t kAlertNewGame = 1003;
inline constexpr uint16_t kAlertNotInGame = 1004;
inline constexpr uint16_t kAlertNoHighScoresInGame = 1007;
inline constexpr uint16_t kAlertNoInstructionsInGame = 1013;
inline constexpr uint16_t kAlertNoSoundSettings = 1014;

// The controller's keys in the state the game is in.
void GameKeyDispatch(uint32_t key);
// The keypad's characters in the state the game is in.
void GameCharDispatch(uint16_t code);
// The instructions screen, from the title or the high scores; refused during a game.
void GameShowInstructions();
// Requests a screen with its soft-key bar and its music.
void GameGoToScreen(uint32_t state, uint16_t menuBar);
// Points the menu bar's image buttons at the pause, effects and music settings of now.
void AppRefreshMenuBar();
