// Playing a module away from the sound device: a mixer and a player of its own, rendered on
// the caller's thread into the caller's buffer (for the tools, the tests and the benchmarks).
#pragma once

#include <cstdint>

#include "audio/mixer.h"
#include "audio/module_player.h"

class S3MModule;

class ModuleRenderer {
 public:
  // Music on mixer channels from 4 on, as in the game, at the mixer's rate.
  ModuleRenderer(S3MModule& module, int32_t order, bool stereo);
  ModuleRenderer(const ModuleRenderer&) = delete;
  ModuleRenderer& operator=(const ModuleRenderer&) = delete;

  // frames frames of 16-bit PCM, interleaved left first when stereo.
  void Render(int16_t* output, int32_t frames) { mixer_.Render(output, frames); }
  int Channels() const { return mixer_.stereo ? 2 : 1; }
  Mixer& mixer() { return mixer_; }
  S3MPlayer& player() { return player_; }

 private:
  Mixer mixer_;
  S3MPlayer player_;  // after the mixer: it goes first
};
