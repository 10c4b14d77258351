// The two vertical gauges beside the board: level progress, or the time trial's time left.
#include <algorithm>

#include "game/draw/game_draw.h"
#include "game/layout.h"
#include "game/rules/game_record.h"
#include "gfx/planes.h"

namespace {

constexpr int kTubeHeight = kLeftGauge.h;
constexpr int16_t kTubeRed = 140;
constexpr int16_t kTubeAmber = 149;
constexpr int16_t kTubeGreen = 158;
constexpr int16_t kTubeBlue = 167;

// Both gauges: the empty part from the background, the filled part from the tube, bottom up.
void DrawTubes(int fill, int16_t tubeX) {
  const int16_t empty = static_cast<int16_t>(kTubeHeight - fill);
  for (const KLRect& gauge : {kLeftGauge, kRightGauge}) {
    KLDrawPlaneRect(kPlaneBackground, gauge.x, gauge.y, gauge.x, gauge.y, gauge.w, empty);
  }
  if (fill <= 0) return;
  const int16_t f = static_cast<int16_t>(fill);
  for (const KLRect& gauge : {kLeftGauge, kRightGauge}) {
    const int16_t bottom = static_cast<int16_t>(gauge.y + gauge.h);
    KLDrawPlaneRect(kPlaneSprites, tubeX, empty, gauge.x, static_cast<int16_t>(bottom - f), gauge.w, f);
  }
}

}  // namespace

void GameDrawLevelTubes() { DrawTubes(std::min(8 * gGameRecord.levelMolecules, kTubeHeight), kTubeBlue); }

void GameDrawTimeTubes() {
  const int fill = std::min(2 * (gGameRecord.timeLeft * 64 / 10000), kTubeHeight);
  if (fill < 0) return;  // a clock past zero draws nothing at all
  const int16_t tube = fill >= 56 ? kTubeGreen : (fill >= 28 ? kTubeAmber : kTubeRed);
  DrawTubes(fill, tube);
}

void GameDrawGauges() {
  if (gGameRecord.gameType == GameTypeTimed) {
    GameDrawTimeTubes();
  } else {
    GameDrawLevelTubes();
  }
}
