// The rank title a final score earns.
#include "game/rules/game_rules.h"

namespace {

// The highest score of each rank but the last, which takes every higher score.
constexpr int32_t kRankLimits[kRankCount - 1] = {0,     1000,  2000,  3000,  4000,  5000,  6000,  7000,
                                                 8000,  10000, 12000, 15000, 20000, 25000, 30000, 35000,
                                                 40000, 45000, 50000, 60000, 70000, 80000};

}  // namespace

int GameRankForScore(int32_t score) {
  for (int rank = 0; rank < kRankCount - 1; ++rank) {
    if (score <= kRankLimits[rank]) return rank;
  }
  return kRankCount - 1;
}
