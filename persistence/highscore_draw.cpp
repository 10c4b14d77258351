// Drawing a high-score table as lines of text: place, name and score, in the selected font.
#include <string>

#include "gfx/fonts.h"
#include "persistence/highscore_table.h"

namespace {

// Turns each table entry into one row of text, its numbers passing through Decimal, which widens
// plain ASCII digits to the UTF-16 that KLDrawText receives. The loop index gives both the printed
// place and the row's height on the screen.
std::u16string Decimal(uint32_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

}  // namespace

KLStatus KLDrawHighscoreTable(const KLHighscoreTable* table, int16_t placeX, int16_t nameX, int16_t scoreX,
                              int16_t topY, int16_t lineHeight, uint16_t colourIndex) {
  if (!table) return kKLFailed;
  const KLHighscoreEntry* entries = KLHighscoreEntries(table);
  const auto colour = static_cast<uint8_t>(colourIndex);
  // The count is tested first, so a full table ends the loop before an entry past the block is
  // read.
  for (int i = 0; i < table->count && entries[i].score != 0; ++i) {
    const auto y = static_cast<int16_t>(topY + i * lineHeight);
    if (placeX >= 0) KLDrawText(Decimal(static_cast<uint32_t>(i + 1)), placeX, y, kKLAlignCentre, colour);
    KLDrawText(KLHighscoreName(entries[i]), nameX, y, kKLAlignLeft, colour);
    KLDrawText(Decimal(entries[i].score), scoreX, y, kKLAlignRight, colour);
  }
  return kKLOk;
}
