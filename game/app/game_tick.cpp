// One frame of the rules: popups, the time trial's clock, the travelling atom, ambient sound;
// and the playing frame around it.
#include "core/kl_random.h"
#include "framework/kl_app.h"
#include "game/app/game_flow.h"
#include "game/app/game_states.h"
#include "game/draw/game_draw.h"
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"
#include "gfx/screen.h"

namespace {

constexpr uint32_t kAmbientInterval = 3000;  // hundredths of a second
constexpr int32_t kFrameCounterWrap = 16384;

}  // namespace

void GameTick() {
  GameRecord& g = gGameRecord;
  PlayState& p = gPlayState;
  if (!IsOnBoard(gGameCursor.column, gGameCursor.row)) gGameCursor = {0, 0};
  GameUpdatePopups();
  if (g.gameType == GameTypeTimed && KLGetState() == StatePlaying && GameClockTick()) {
    g.timeLeft = 0;
    g.timeUp = 1;
  }
  if (g.phase == PhaseMoving) GameMoveStep();
  const uint32_t now = GameNowHundredths();
  p.lastTickTime = now;
  if (KLHundredthsBetween(p.lastAmbientTime, now) >= kAmbientInterval) {
    gGameCalls.playSound(SoundAmbient, KLRandom(KLGetScreenWidth()));
    p.lastAmbientTime = now;
  }
}

void GamePlayFrame() {
  GameRecord& g = gGameRecord;
  PlayState& p = gPlayState;
  p.frameCounter = p.frameCounter >= kFrameCounterWrap ? 0 : p.frameCounter + 1;
  // The time trial's clock stands still while an atom travels.
  if (g.gameType == GameTypeTimed && g.phase == PhaseMoving) GameClockRestart();
  GameRollScore();
  GameCheckEnd();
  GameTick();
  for (int8_t& state : g.cellState) {
    if (state == kCellClean) state = kCellDirty;
  }
  GameDrawScreen();
}
