// The time trial's clock: reference, time left, tick sound of the last seconds, bonus.
#include "game/rules/game_hooks.h"
#include "game/rules/game_rules.h"
#include "game/rules/game_time.h"

namespace {

// Derives the time left from a reference pair, a moment and the time left at it, so uneven frames
// add no drift. Code that changes timeLeft must then call GameClockRestart, or the next update
// overwrites the change.
constexpr int32_t kTickSoundBelow = 500;
constexpr int32_t kLeastTimeAfterBonus = 200;

}  // namespace

void GameClockRestart() {
  gPlayState.clockRefTime = GameNowHundredths();
  gPlayState.clockRefLeft = gGameRecord.timeLeft;
}

void GameClockUpdate() {
  const uint32_t passed = KLHundredthsBetween(gPlayState.clockRefTime, GameNowHundredths());
  gGameRecord.timeLeft = gPlayState.clockRefLeft - static_cast<int32_t>(passed);
}

bool GameClockTick() {
  GameClockUpdate();
  gPlayState.columnDirty[0] = 0;
  gPlayState.hudDirty = 1;
  if (gGameRecord.timeLeft < kTickSoundBelow) {
    const uint32_t second = GameNowSeconds();
    // Several ticks fall within one second; the stored second lets the sound play once in each.
    if (second != gClockTickSecond) {
      gClockTickSecond = second;
      gGameCalls.playSound(SoundTimerTick, kScreenMiddle);
    }
  }
  return gGameRecord.timeLeft <= 0;
}

void GameTimeBonus() {
  GameRecord& g = gGameRecord;
  // Integer division lowers the bonus in steps of 5: 225 at 5000, 200 at 5001, 190 at 7048.
  int32_t bonus = g.score <= 5000 ? 225 : (40 - (g.score - 5000) / 1024) * 5;
  if (bonus < 25) bonus = 25;
  if (g.timeLeft + bonus < kLeastTimeAfterBonus) {
    g.timeLeft = kLeastTimeAfterBonus;
  } else {
    g.timeLeft += bonus;
  }
  GameClockRestart();
}
