// What molecules earn: chain award, combo and bombs, the capped score and the rolling score, and
// the levels they lead to.
#include "core/kl_random.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"

namespace {

constexpr int kMoleculesPerLevel = 17;
constexpr int kBannerFrames = 25;

bool HasUntouchedAtom() {
  for (int i = 0; i < kBoardCells; ++i) {
    if (gGameRecord.board[i] > 0 && gGameRecord.cellState[i] <= 0) return true;
  }
  return false;
}

}  // namespace

void GameMoleculeAward() {
  GameRecord& g = gGameRecord;
  ++g.combo;
  if (g.bestCombo <= g.combo) g.bestCombo = g.combo;
  gPlayState.hudDirty = 1;
  if (g.bombs < kBombLimit) {
    // The 4th to 7th molecule of a run add 5 bombs each, the 8th fills the store.
    if (g.combo == 8) {
      g.bombs = kBombLimit;
      gPlayState.bombsDirty = 1;
    } else if (g.combo >= 4) {
      g.bombs += 5;
      gPlayState.bombsDirty = 1;
    }
    if (g.bombs > kBombLimit) g.bombs = kBombLimit;
  }
  ++g.moveMolecules;
  ++g.levelMolecules;
  g.chainValue += 10 * g.scoreMultiplier;
  if (g.gameType == GameTypeTimed) GameTimeBonus();
}

void GameAwardStep(int x, int y) {
  GameRecord& g = gGameRecord;
  GameAddPopup(g.chainValue, x, y, 0, kBannerFrames);
  gGameCalls.playSound(SoundMolecule, x);
  GameAddScore(g.chainValue);
  if (g.gameType != GameTypeTimed && g.levelMolecules >= kMoleculesPerLevel) {
    gPlayState.undoAvailable = 0;
    gPlayState.levelUpTimer = kBannerFrames;
    gGameCalls.playSound(SoundLevelUp, kScreenMiddle);
    GameLevelUp(g.level + 1);
  }
  if (!HasUntouchedAtom()) GameSpawnAtoms(SpawnFull, g.spawnCounts[KLRandom(3)]);
}

void GameAddScore(int32_t points) {
  GameRecord& g = gGameRecord;
  g.score += points;
  if (g.score > kScoreLimit) g.score = kScoreLimit;
  gGameCalls.drawScorePanel();
}

void GameRollScore() {
  GameRecord& g = gGameRecord;
  if (g.shownScore >= g.score) return;
  ++g.shownScore;
  if (g.score - g.shownScore > 40) g.shownScore += 10;
  if (g.score - g.shownScore > 200) g.shownScore += 40;
  gGameCalls.drawScorePanel();
}

// A new level: one more colour up to eight, and from level 7 more atoms per turn in turn.
void GameLevelUp(int newLevel) {
  GameRecord& g = gGameRecord;
  g.level = static_cast<uint8_t>(newLevel);
  g.levelMolecules = 0;
  if (g.colours < kMaxColours) ++g.colours;
  if (newLevel > 6) ++g.spawnCounts[(newLevel - 6) % 3];
}
