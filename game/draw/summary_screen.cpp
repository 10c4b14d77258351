// The end-of-game summary over the final board: atoms collected, biggest combo, rank.
#include <string>

#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_rules.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"

namespace {

std::u16string Decimal(int32_t value) {
  std::u16string out;
  for (char c : std::to_string(value)) out += static_cast<char16_t>(c);
  return out;
}

// The lines' words, in the program's language: "Atoms Collected: ", "Biggest Combo: x",
// "Your Rank: ", each followed by its value.
constexpr uint16_t kSummaryWords = 5070;

std::u16string Loaded(uint16_t id) {
  char16_t text[1024];
  const int length = KLLoadString(text, id);
  return std::u16string(text, static_cast<size_t>(length));
}

}  // namespace

std::array<std::u16string, 3> GameSummaryLines() {
  const GameRecord& g = gGameRecord;
  const int combo = g.bestCombo < 2 ? 0 : g.bestCombo - 1;
  const std::u16string rank = Loaded(static_cast<uint16_t>(kRankTitleStrings + GameRankForScore(g.finalScore)));
  return {Loaded(kSummaryWords) + Decimal(g.atomsCollected), Loaded(kSummaryWords + 1) + Decimal(combo),
          Loaded(kSummaryWords + 2) + rank};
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
