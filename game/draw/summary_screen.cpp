// The end-of-game summary over the final board: atoms collected, biggest combo, rank.
#include <string>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"

namespace {

// Turns the finished game's record into three lines of text and draws them centred in the bold
// font over the game-over picture.
std::u16string Decimal(int32_t value) {
  std::u16string out;
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  return out;
}

}  // namespace

std::array<std::u16string, 3> GameSummaryLines() {
  const GameRecord& g = gGameRecord;
  // A best combo of 0 or 1 shows as x0; from 2 up it shows one less, so 5 reads x4.
  const int combo = g.bestCombo < 2 ? 0 : g.bestCombo - 1;
  char16_t rank[1024];
  // The rank is added to the first title's id, so the titles must keep consecutive ids in rank
  // order.
  KLLoadString(rank, static_cast<uint16_t>(kRankTitleStrings + GameRankForScore(g.finalScore)));
  return {u"Atoms Collected: " + Decimal(g.atomsCollected), u"Biggest Combo: x" + Decimal(combo),
          u"Your Rank: " + std::u16string(rank)};
}

void GameDrawSummary() {
  GameDrawElement(kElementGameOver);
  KLSetFont(kFontBold);
  const std::array<std::u16string, 3> lines = GameSummaryLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    KLDrawText(lines[i], 80, static_cast<int16_t>(90 + 15 * i), kKLAlignCentre, kKLColourYellow);
  }
  KLRestoreFont();
}
