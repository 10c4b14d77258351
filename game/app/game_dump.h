// The game's lines of the scripted runner's dump.
#pragma once

#include <string>

// Appends "name=value" lines: the screen, the game record's fields, options, play timers.
void GameDumpState(std::string& out);
// Appends "scores.TYPE.PLACE=SCORE NAME" for every filled entry of the three tables.
void GameDumpHighscores(std::string& out);
