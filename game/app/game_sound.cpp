// The game's sounds: which wave each plays, at what priority, and where in the stereo field.
#include <array>

#include "audio/sound.h"
#include "framework/kl_app.h"
#include "game/app/frame_rate.h"
#include "game/rules/game_hooks.h"

namespace {

struct SoundEntry {
  int wave;
  int16_t priority;
};

constexpr std::array<SoundEntry, 9> kSounds{{
    {4000, 11},  // refused selection, destination or undo
    {4001, 11},  // a molecule
    {4003, 11},  // a second ticks away at the end of a time trial
    {4004, 11},  // level up
    {4005, 11},  // game over
    {4007, 11},  // a bomb
    {4008, 11},  // selection, move, undo
    {4009, 1},   // the travelling atom
    {4010, 13},  // ambient
}};

constexpr int kOwnPitch = 1712;

}  // namespace

void GamePlaySound(GameSound id, int x) {
  if (id >= 0 && id < static_cast<int>(kSounds.size())) {
    int pan = x / 15;
    if (pan < 0 || pan > 15) pan = 8;
    if (KLGetSoundMode() != kKLSoundModeOff) {
      int16_t channel = -1;
      KLPlaySound(kSounds[id].wave, kSounds[id].priority, &channel);
      KLSetSoundPan(channel, 15 - pan);
      KLSetSoundPeriod(channel, kOwnPitch);
    }
  }
  GameSetFrameRate();
  KLServiceSound();
}
