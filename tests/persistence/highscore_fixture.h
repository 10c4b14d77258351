// High-score tables owned by a test: freed when the test is done with them.
#pragma once

#include <memory>

#include "persistence/highscore_table.h"

namespace velbrin::test {

struct FreeTable {
  void operator()(KLHighscoreTable* table) const { KLFreeHighscoreTable(table); }
};
using Table = std::unique_ptr<KLHighscoreTable, FreeTable>;

}  // namespace velbrin::test
