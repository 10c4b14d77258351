// The high-score screen: the TOP SCORES plate and the table of the selected game type.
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
    KLDrawHighscoreTable(table, -1, 30, 130, 62, 13, kColourTable);
  }
  KLDrawTextResource(kFootString, 80, 145, kKLAlignCentre, kKLColourOrange);
  KLRestoreFont();
  KLUpdateScreen();
}
