// The animated board cursor: green brackets on the cursor, orange on the chosen destination.
#include "game/draw/game_draw.h"
#include "game/rules/game_record.h"
#include "game/rules/game_time.h"
#include "gfx/planes.h"

namespace {

constexpr int16_t kMainCursorRow = 190;
constexpr int16_t kSecondCursorRow = 206;
constexpr int16_t kLastCursorFrame = 112;

void DrawFrame(int16_t sheetRow, int column, int row) {
  KLDrawPlaneRect(kPlaneSprites, gPlayState.animFrame, sheetRow, static_cast<int16_t>(CellPixelX(column)),
                  static_cast<int16_t>(CellPixelY(row)), kCellSize, kCellSize);
}

}  // namespace

void GameDrawCursor(int column, int row) {
  PlayState& p = gPlayState;
  const uint32_t now = GameNowHundredths();
  if (now > p.animTime + 3) {  // one step per 40 ms, however often the frame is drawn
    const bool onStep = p.animFrame >= 0 && p.animFrame < kLastCursorFrame && p.animFrame % 16 == 0;
    p.animFrame = static_cast<int16_t>(onStep ? p.animFrame + 16 : 0);
    p.animTime = now;
  }
  GameFlushBlobs();
  const GameRecord& g = gGameRecord;
  if (g.phase == PhaseIdle) {
    DrawFrame(kMainCursorRow, column, row);
  } else if (g.phase == PhaseSelected) {
    DrawFrame(kMainCursorRow, g.selX, g.selY);
    DrawFrame(kSecondCursorRow, column, row);
  }
}
