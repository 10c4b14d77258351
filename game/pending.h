// Stand-ins for the menu-bar, menu-refresh and store calls that other branches are adding;
// removed when those branches are merged.
#pragma once

#include <cstdint>

#include "framework/kl_types.h"

struct KLHighscoreTable;

void KLShowMenuBar(int16_t id);
KLStatus KLCreateMenuBars(int count);
void AppRefreshMenuBar();

void GameLoadAll();
KLStatus GameSaveAll(bool all);
void GameStoreHighscoreTables();
void GameEnterHighScore();
KLHighscoreTable* GameHighscoreTable(uint32_t gameType);
bool GameReadRunningMark(uint8_t* mark);
KLStatus GameWriteRunningMark(uint8_t mark);
