// Stand-ins for the menu refresh and the name-entry dialog that other branches are adding;
// removed when those are merged.
#include "game/pending.h"

#include "persistence/highscore_table.h"

void AppRefreshMenuBar() {}

// Until the name dialog exists, a qualifying score goes in without a name.
KLStatus KLEnterHighscore(KLHighscoreTable* table, uint32_t score, uint16_t, uint8_t, uint16_t,
                          uint32_t extra) {
  if (!table || KLGetHighscorePosition(table, score) < 0) return 0;
  KLInsertHighscore(table, score, u"", extra);
  return 0;
}
