// The high-score screen: the TOP SCORES plate and the table of the selected game type, the
// row of the last name entered marked.
#include <algorithm>
#include <string>

#include "game/app/game_store.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "gfx/fills.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/planes.h"
#include "gfx/screen.h"
#include "persistence/highscore_table.h"

namespace {

constexpr uint16_t kTitleStrings = 1403;  // + game type
constexpr uint16_t kFootString = 1401;

// The table's layout: no place column, names from x 30, scores ending at x 130, rows of 13
// from y 62.
constexpr int16_t kNameX = 30;
constexpr int16_t kScoreX = 130;
constexpr int16_t kTopY = 62;
constexpr int16_t kLineHeight = 13;
// The marked row lies on a band in the plate's violet, its words in yellow.
constexpr KLRect kBand{24, 0, 113, kLineHeight};
constexpr uint32_t kBandColour = KLRGB(0x48, 0x28, 0x90);

}  // namespace

int GameMarkedHighscoreRow(const KLHighscoreTable* table) {
  const int row = table->lastPosition;
  if (row < 0 || row >= table->count) return -1;
  const KLHighscoreEntry& entry = KLHighscoreEntries(table)[row];
  // The name the player last entered, still in its place (a reset or an older table leaves
  // the position pointing at someone else's row).
  const char16_t* last = table->lastNames[0];
  const std::u16string_view lastName(last, std::find(last, last + kKLHighscoreNameLength, u'\0') - last);
  if (entry.score == 0 || KLHighscoreName(entry) != lastName) return -1;
  return row;
}

namespace {

void DrawMarkedRow(const KLHighscoreTable* table, int row) {
  const KLHighscoreEntry& entry = KLHighscoreEntries(table)[row];
  const int16_t y = static_cast<int16_t>(kTopY + row * kLineHeight);
  KLFillRectRGB(kBandColour, {kBand.x, y, kBand.w, kBand.h});
  KLDrawText(KLHighscoreName(entry), kNameX, y, kKLAlignLeft, kKLColourYellow);
  const std::string digits = std::to_string(entry.score);
  KLDrawText(std::u16string(digits.begin(), digits.end()), kScoreX, y, kKLAlignRight, kKLColourYellow);
}

}  // namespace

void GameDrawHighScores() {
  KLSetFont(kFontBold);
  KLDrawToScreen();
  KLFillPlane(kKLColourBlack);
  // The requested height is more than the plate has: the copy takes what there is.
  KLDrawPlaneRect(kPlaneTopScores, 0, 0, 31, 28, 99, 104);
  const uint32_t type = gGameOptions.gameType;
  KLDrawTextResource(static_cast<uint16_t>(kTitleStrings + type), 80, 12, kKLAlignCentre, kKLColourOrange);
  if (const KLHighscoreTable* table = GameHighscoreTable(type)) {
    KLDrawHighscoreTable(table, -1, kNameX, kScoreX, kTopY, kLineHeight, kColourTable);
    if (const int row = GameMarkedHighscoreRow(table); row >= 0) DrawMarkedRow(table, row);
  }
  KLDrawTextResource(kFootString, 80, 145, kKLAlignCentre, kKLColourOrange);
  KLRestoreFont();
  KLUpdateScreen();
}
