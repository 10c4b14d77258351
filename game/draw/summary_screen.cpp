// The end-of-game summary over the final board: atoms collected, biggest combo, rank.
#include <string>

#include "game/draw/game_draw.h"
#include "game/game_record.h"
#include "game/game_rules.h"
#include "gfx/fonts.h"

namespace {

std::u16string Decimal(int32_t value) {
  std::u16string out;
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace

void GameDrawSummary() {
  const GameRecord& g = gGameRecord;
  GameDrawElement(kElementGameOver);
  KLSetFont(kFontBold);
  KLDrawText(u"Atoms Collected: " + Decimal(g.atomsCollected), 80, 90, kKLAlignCentre,
             kColourYellow);
  const int combo = g.bestCombo < 2 ? 0 : g.bestCombo - 1;
  KLDrawText(u"Biggest Combo: x" + Decimal(combo), 80, 105, kKLAlignCentre, kColourYellow);
  char16_t rank[1024];
  KLLoadString(rank, static_cast<uint16_t>(kRankTitleStrings + GameRankForScore(g.finalScore)));
  KLDrawText(u"Your Rank: " + std::u16string(rank), 80, 120, kKLAlignCentre, kColourYellow);
  KLRestoreFont();
}
