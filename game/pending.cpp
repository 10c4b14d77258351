// Stand-ins for the calls other branches are adding; removed when those are merged.
#include "game/pending.h"

void KLShowMenuBar(int16_t) {}
KLStatus KLCreateMenuBars(int) { return 0; }
void AppRefreshMenuBar() {}
void GameLoadAll() {}
KLStatus GameSaveAll(bool) { return 0; }
void GameStoreHighscoreTables() {}
void GameEnterHighScore() {}
KLHighscoreTable* GameHighscoreTable(uint32_t) { return nullptr; }
bool GameReadRunningMark(uint8_t*) { return false; }
KLStatus GameWriteRunningMark(uint8_t) { return 0; }
