// The game's lines of the scripted runner's dump.
#pragma once

#include <string>

// Appends "name=value" lines: the screen, the game record's fields, options, play timers.
void GameDumpState(std::string& out);
