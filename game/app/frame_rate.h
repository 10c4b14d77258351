// The frame interval and frame parameter of each game state.
#pragma once

void GameSetFrameRate();
