// A module built in code, played by an S3M player through a bare mixer, with a log of every
// tick the player ran: for the player's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "tests/audio/s3m_test_module.h"

namespace s3mtest {

struct TickRecord {
  int64_t frame;  // output frames before this tick
  int order;
  int pattern;
  int row;
  int tick;
  bool playing;  // false while the player still looks for a pattern to play
};

struct Rig {
  Mixer mixer;
  S3MModule module;
  S3MPlayer player;  // declared after the mixer: it goes first
  int64_t frames = 0;
  std::vector<TickRecord> log;

  explicit Rig(const Builder& builder, int16_t firstMusicChannel = 4) {
    mixer.SetRate(kMixerDefaultRate);
    loaded = module.LoadImage(builder.Build()) == 0;
    player.SetFirstMusicChannel(firstMusicChannel);
    player.AttachMixer(&mixer);
    player.SetModule(&module);
    mixer.SetTickCallback(&Rig::Record, this);
  }

  // Renders until the player has run n more ticks (and one frame of the last).
  void RunTicks(int n) {
    int16_t out[4096];
    const size_t target = log.size() + static_cast<size_t>(n);
    while (log.size() < target)
      mixer.Render(out, mixer.framesUntilTick > 0 ? std::min(mixer.framesUntilTick, 2048) : 1);
  }
  void RunFrames(int64_t n) {
    int16_t out[4096];
    while (n > 0) {
      const int32_t step = static_cast<int32_t>(std::min<int64_t>(n, 2048));
      mixer.Render(out, step);
      n -= step;
    }
  }
  // The ticks that began a row.
  std::vector<TickRecord> RowStarts() const {
    std::vector<TickRecord> rows;
    for (const TickRecord& r : log)
      if (r.tick == 0 && r.playing) rows.push_back(r);
    return rows;
  }
  MixerChannel& Channel(int c) { return mixer.channels[player.firstMusicChannel + c]; }
  S3MChannelState& State(int c) { return player.channelStates[c]; }

  bool loaded = false;

 private:
  static int32_t Record(Mixer*, void* context, int32_t elapsed) {
    Rig* rig = static_cast<Rig*>(context);
    rig->frames += elapsed;
    const int32_t next = rig->player.Tick(elapsed);
    const S3MPlayer& p = rig->player;
    rig->log.push_back({rig->frames, p.orderIndex, p.pattern, p.row, p.tick, p.needsNewOrder == 0});
    return next;
  }
};

// A looping square-wave instrument, long enough to hold a note for seconds.
inline Instrument LoopedSquare(uint8_t volume = 64, uint32_t c2spd = 8363) {
  Instrument in;
  in.data = Square(4096);
  in.loop = true;
  in.volume = volume;
  in.c2spd = c2spd;
  return in;
}

}  // namespace s3mtest
