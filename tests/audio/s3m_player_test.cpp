// The S3M player: order list, timing, pitch, channels, and each effect on tiny modules.
#include <gtest/gtest.h>

#include "tests/audio/s3m_rig.h"

namespace {

using s3mtest::Builder;
using s3mtest::Event;
using s3mtest::LoopedSquare;
using s3mtest::Note;
using s3mtest::Rig;

// A note byte holds the octave in its high four bits and the semitone in its low four, so 0x10
// more is an octave up and halves the period.
constexpr int kC4 = 0x40;
constexpr int kC5 = 0x50;

// Builds a module with one looped instrument and the given events in pattern 0. An event lists
// row, channel, note, instrument, volume, command and parameter; a volume of -1 means none. At
// speed 1 every tick is a row, which lets the order tests count rows as ticks.
Builder WithSquare(std::vector<Event> events, uint8_t speed = 6) {
  Builder b;
  b.speed = speed;
  b.instruments.push_back(LoopedSquare());
  b.patterns[0] = std::move(events);
  return b;
}

TEST(S3MPlayer, OrderListSkipsMarkersAndGoesBackAtTheEnd) {
  Builder b = WithSquare({{0, 0, kC4, 1}}, 1);
  b.orders = {0, 254, 1, 255};
  b.patterns.push_back({{0, 0, kC5, 1}});
  Rig rig(b);
  // Two patterns of 64 rows take 128 ticks; the ticks beyond them show the list starting over.
  rig.RunTicks(64 * 2 + 2);
  const auto rows = rig.RowStarts();
  ASSERT_GE(rows.size(), 129u);
  for (int r = 0; r < 64; ++r) {
    EXPECT_EQ(rows[r].order, 0);
    EXPECT_EQ(rows[r].row, r);
  }
  // The marker is passed over within the tick that ends pattern 0: pattern 1 begins one
  // tick (441 frames at speed 1) after pattern 0's last row.
  EXPECT_EQ(rows[64].order, 2);
  EXPECT_EQ(rows[64].pattern, 1);
  EXPECT_EQ(rows[64].row, 0);
  EXPECT_EQ(rows[64].frame, 64 * 441);
  EXPECT_EQ(rows[128].order, 0);
  EXPECT_EQ(rows[128].pattern, 0);
  EXPECT_EQ(rows[128].frame, 128 * 441);
  EXPECT_EQ(rig.log.size(), rows.size());  // no tick was spent on the marker or the end
}

TEST(S3MPlayer, RowsLastSpeedTimesFramesPerTick) {
  Builder b = WithSquare({{0, 0, kC4, 1}, {2, 1, 0, 0, -1, 20, 32}});
  Rig rig(b);
  EXPECT_EQ(rig.player.framesPerTick, 441);
  // One tick past four rows, so that the start of row 4 is in the log.
  rig.RunTicks(6 * 4 + 1);
  const auto rows = rig.RowStarts();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0].frame, 0);
  EXPECT_EQ(rows[1].frame, 2646);
  EXPECT_EQ(rows[2].frame, 2 * 2646);
  // T32 on row 2: every tick from that row's first on lasts 1837 frames.
  EXPECT_EQ(rows[3].frame, 2 * 2646 + 6 * 1837);
  EXPECT_EQ(rows[4].frame, 2 * 2646 + 12 * 1837);
  EXPECT_EQ(rig.log[13].frame - rig.log[12].frame, 1837);
  EXPECT_EQ(rig.player.tempo, 32);
}

TEST(S3MPlayer, TempoGivesFramesPerTick) {
  // The frames follow 22050 / ((tempo x 2) / 5) with both divisions cut to integers: 150 gives
  // 22050 / 60 = 367, and 127 gives the same 50 as 125 does, hence 441. A tempo of 16 plays as 32,
  // the lowest.
  struct Case {
    int parameter;
    int32_t frames;
  } cases[] = {{125, 441}, {32, 1837}, {255, 216}, {16, 1837}, {150, 367}, {127, 441}};
  for (const Case& c : cases) {
    Rig rig(WithSquare({{0, 0, kC4, 1, -1, 20, c.parameter}}));
    rig.RunTicks(1);
    EXPECT_EQ(rig.player.framesPerTick, c.frames) << c.parameter;
  }
}

TEST(S3MPlayer, SpeedEffect) {
  // A speed counts from its own row: A03 on row 0 already makes that row three ticks long.
  Rig rig(WithSquare({{0, 0, kC4, 1, -1, 1, 3}, {2, 0, 0, 0, -1, 1, 0}}));
  rig.RunTicks(3 + 3 + 4);
  const auto rows = rig.RowStarts();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[1].frame, 3 * 441);
  EXPECT_EQ(rows[2].frame, 6 * 441);
  EXPECT_EQ(rows[3].frame, 7 * 441);  // speed 0 moves on every tick, as speed 1 does
  EXPECT_EQ(rows[4].frame, 8 * 441);
}

TEST(S3MPlayer, MiddleCPlaysAtStep24816) {
  Rig rig(WithSquare({{0, 0, kC4, 1}}));
  rig.RunTicks(1);
  const MixerChannel& ch = rig.Channel(0);
  EXPECT_EQ(ch.rateFactor, 4055u);
  EXPECT_EQ(ch.period, 856);
  // The step is in 65536ths of a source sample per output frame: 24816 x 22050 / 65536 is about
  // 8350 samples a second, just under the instrument's 8363 because of the 8280 factor and the
  // integer arithmetic.
  EXPECT_EQ(ch.step, 24816u);
  EXPECT_EQ(rig.State(0).period, 856);
  EXPECT_EQ(rig.State(0).note, 0);
  // The state keeps the octave one higher than the note byte does.
  EXPECT_EQ(rig.State(0).octave, 5);
  EXPECT_FALSE(ch.IsIdle());
}

TEST(S3MPlayer, NineChannelsPlayOnMixerChannelsFourToTwelve) {
  Builder b = WithSquare({{0, 0, kC4, 1}, {0, 8, kC5, 1}});
  // The disabled channels 4 to 7 still take up places, so music channel 8 keeps its number and
  // lands on mixer channel 4 + 8 = 12. The four mixer channels below the music must stay
  // untouched.
  for (int c = 0; c < 32; ++c) b.channelSettings[c] = (c < 4 || c == 8) ? static_cast<uint8_t>(c) : 255;
  Rig rig(b);
  EXPECT_EQ(rig.player.musicChannelCount, 9);
  EXPECT_EQ(rig.mixer.channelCount, 13);
  rig.RunTicks(1);
  EXPECT_FALSE(rig.mixer.channels[4].IsIdle());
  EXPECT_FALSE(rig.mixer.channels[12].IsIdle());
  EXPECT_EQ(rig.mixer.channels[12].period, 428);
  for (int m = 0; m < 4; ++m) EXPECT_TRUE(rig.mixer.channels[m].IsIdle()) << m;
}

// The start is the volume column of the note's row; the two results are the volume after tick 0
// and after all six ticks.
struct SlideCase {
  const char* name;
  int parameter;
  bool fast;
  int start;
  int afterFirstTick;
  int afterRow;
};

TEST(S3MPlayer, VolumeSlides) {
  // The low digit slides down and the high digit up, on the five ticks after the first, and with
  // fast slides on the first as well: D02 takes 64 to 54, or to 52 when fast. An F beside another
  // nonzero digit makes one fine step on tick 0, so DF4 ends at 60. Two plain digits, as in D43,
  // do nothing. Results are held within 0 to 64, as D0F and DF0 show.
  const SlideCase cases[] = {
      {"D0F", 0x0F, false, 64, 64, 0},      {"D0F fast", 0x0F, true, 64, 49, 0}, {"D02", 0x02, false, 64, 64, 54},
      {"D02 fast", 0x02, true, 64, 62, 52}, {"DF4", 0xF4, false, 64, 60, 60},    {"D4F", 0x4F, false, 20, 24, 24},
      {"DFF", 0xFF, false, 64, 49, 49},     {"D20", 0x20, false, 20, 20, 30},    {"DF0", 0xF0, false, 10, 10, 64},
      {"D43", 0x43, false, 30, 30, 30},
  };
  for (const SlideCase& c : cases) {
    Builder b = WithSquare({{0, 0, kC4, 1, c.start, 4, c.parameter}});
    b.trackerVersion = c.fast ? 0x1300 : 0x1320;
    Rig rig(b);
    rig.RunTicks(1);
    EXPECT_EQ(rig.State(0).volume, c.afterFirstTick) << c.name;
    EXPECT_EQ(rig.Channel(0).volume, c.afterFirstTick) << c.name;
    rig.RunTicks(5);
    EXPECT_EQ(rig.State(0).volume, c.afterRow) << c.name;
    EXPECT_EQ(rig.Channel(0).volume, c.afterRow) << c.name;
  }
}

TEST(S3MPlayer, D00RepeatsTheChannelsLastSlide) {
  Builder b = WithSquare(
      {{0, 0, kC4, 1, 64, 4, 0xF4}, {0, 1, kC4, 1, 64, 4, 0x02}, {1, 0, 0, 0, -1, 4, 0x00}, {1, 1, 0, 0, -1, 4, 0x00}});
  // One channel has a fine slide and the other a plain one, so a memory shared between channels
  // would give a wrong volume on row 1.
  Rig rig(b);
  rig.RunTicks(12);
  EXPECT_EQ(rig.State(0).volume, 56);  // 64 - 4 - 4
  EXPECT_EQ(rig.State(1).volume, 44);  // 64 - 10 - 10
}

TEST(S3MPlayer, GlobalVolumeScalesLaterNotesAndMusicVolumeEveryChannel) {
  Builder b = WithSquare({{0, 0, kC4, 1, -1, 22, 32}, {1, 0, kC4, 1}, {2, 0, 0, 0, -1, 4, 0}});
  Rig rig(b);
  rig.RunTicks(1);
  EXPECT_EQ(rig.Channel(0).volume, 64);  // V comes after the note on its row
  rig.RunTicks(6);
  // The note's 64 is scaled by V32 as 64 x 32 / 64.
  EXPECT_EQ(rig.Channel(0).volume, 32);
  rig.RunTicks(6);
  EXPECT_EQ(rig.Channel(0).volume, 64);  // a volume slide scales by the header's global volume
  // The music volume acts at once, without waiting for a tick, and 256 is its neutral value: 128
  // halves the channel's volume and 512 doubles it, past the 64 a note can reach.
  rig.player.SetVolume(128);
  EXPECT_EQ(rig.Channel(0).volume, 32);
  rig.player.SetVolume(512);
  EXPECT_EQ(rig.Channel(0).volume, 128);
}

TEST(S3MPlayer, TonePortamentoGlidesToTheNoteWithoutRestartingIt) {
  Builder b = WithSquare({{0, 0, kC4, 1}, {1, 0, kC5, 0, -1, 7, 0x20}, {2, 0, 0, 0, -1, 7, 0}});
  Rig rig(b);
  rig.RunTicks(6);
  const MixerChannel& ch = rig.Channel(0);
  const uint8_t* before = ch.position;
  ASSERT_NE(before, nullptr);
  rig.RunTicks(1);                 // row 1, tick 0
  EXPECT_GT(ch.position, before);  // playing on, not from the start again
  EXPECT_EQ(ch.period, 856);
  // G20 moves the period by 4 x 32 = 128 on each tick after the first. The fourth step would reach
  // 344, past the target, so it stops at 428.
  const int expected[] = {728, 600, 472, 428, 428};
  for (int t = 0; t < 5; ++t) {
    rig.RunTicks(1);
    EXPECT_EQ(rig.State(0).period, expected[t]) << t;
    EXPECT_EQ(ch.period, expected[t]) << t;
  }
  rig.RunTicks(6);  // G00 keeps speed and target: it stays on the note
  EXPECT_EQ(ch.period, 428);
  EXPECT_FALSE(ch.IsIdle());
}

TEST(S3MPlayer, TonePortamentoWithoutANoteKeepsTheTarget) {
  // GFF moves 1020 in one tick, so row 1 reaches C-5 at once. Row 2 plays C-4 afresh, and row 3
  // has no note of its own, so its G40 must glide to the target left from row 1: 856, 600, then
  // 428.
  Builder b = WithSquare({{0, 0, kC4, 1}, {1, 0, kC5, 0, -1, 7, 0xFF}, {2, 0, kC4, 1}, {3, 0, 255, 0, -1, 7, 0x40}});
  Rig rig(b);
  rig.RunTicks(12);
  EXPECT_EQ(rig.State(0).period, 428);
  rig.RunTicks(1);
  EXPECT_EQ(rig.State(0).period, 856);
  rig.RunTicks(6 + 5);
  EXPECT_EQ(rig.State(0).portamentoTarget, 428);
  EXPECT_EQ(rig.Channel(0).period, 428);
}

TEST(S3MPlayer, NoteOffStopsAndNoNoteWithAnInstrumentSetsOnlyTheVolume) {
  // Note 255 is an empty cell and 254 stops the channel.
  Builder b = WithSquare({{0, 0, kC4, 1}, {1, 0, 255, 2}, {2, 0, 254, 0}});
  s3mtest::Instrument quiet = LoopedSquare(20);
  b.instruments.push_back(quiet);
  Rig rig(b);
  rig.RunTicks(6);
  const MixerChannel& ch = rig.Channel(0);
  const uint8_t* start = ch.start;
  const uint8_t* before = ch.position;
  rig.RunTicks(1);
  EXPECT_EQ(rig.State(0).volume, 20);
  EXPECT_EQ(ch.volume, 20);
  EXPECT_EQ(ch.start, start);  // the sample is not changed
  EXPECT_GT(ch.position, before);
  // The state takes the new instrument number although the first instrument's sample plays on.
  EXPECT_EQ(rig.State(0).instrument, 2);
  rig.RunTicks(6);
  EXPECT_TRUE(ch.IsIdle());
}

TEST(S3MPlayer, NoteCutAtTickThreeAndAVolumeSlideBringsItBack) {
  Builder b = WithSquare({{0, 0, kC4, 1, -1, 19, 0xC3}, {1, 0, 0, 0, -1, 4, 0x00}});
  Rig rig(b);
  // Three ticks run ticks 0 to 2; the cut comes with tick 3, the fourth.
  rig.RunTicks(3);
  EXPECT_EQ(rig.Channel(0).volume, 64);
  rig.RunTicks(1);
  EXPECT_EQ(rig.Channel(0).volume, 0);
  // The cut silences the mixer channel alone and leaves the volume in the state, which is what the
  // D00 on the next row writes back.
  EXPECT_EQ(rig.State(0).volume, 64);
  rig.RunTicks(2);
  EXPECT_EQ(rig.Channel(0).volume, 0);
  rig.RunTicks(1);
  EXPECT_EQ(rig.Channel(0).volume, 64);
}

TEST(S3MPlayer, PatternBreakAndJump) {
  Builder b = WithSquare({{5, 0, 0, 0, -1, 3, 0x02}}, 1);
  b.orders = {0, 1, 2, 255};
  b.patterns.push_back({{2, 0, 0, 0, -1, 3, 0x40}});  // C40: row 40 asked, row 0 read
  b.patterns.push_back({{3, 0, 0, 0, -1, 2, 1}});     // B01
  Rig rig(b);
  // Six rows of order 0, three of order 1, four of order 2, and the first row after the jump back.
  rig.RunTicks(6 + 3 + 4 + 1);
  const auto rows = rig.RowStarts();
  ASSERT_GE(rows.size(), 14u);
  EXPECT_EQ(rows[5].order, 0);
  EXPECT_EQ(rows[5].row, 5);
  EXPECT_EQ(rows[6].order, 1);
  EXPECT_EQ(rows[6].row, 0);
  EXPECT_EQ(rows[8].order, 1);
  EXPECT_EQ(rows[9].order, 2);  // the next order, not one further
  EXPECT_EQ(rows[9].row, 0);
  EXPECT_EQ(rows[12].order, 2);
  EXPECT_EQ(rows[12].row, 3);
  EXPECT_EQ(rows[13].order, 1);
  EXPECT_EQ(rows[13].row, 0);
}

// Command 5 lowers the pitch by raising the period and command 6 does the reverse, by four times
// the parameter on each of five ticks. F40 would pass below zero, 856 - 5 x 256, but the period
// stops at 56.
TEST(S3MPlayer, PortamentoUpAndDown) {
  struct Case {
    int command;
    int parameter;
    int afterRow;
  } cases[] = {
      {5, 0x10, 856 + 5 * 64},  {6, 0x10, 856 - 5 * 64}, {6, 0x40, 56},   // 0x40 slides as the smaller ones do
      {5, 0x40, 856 + 5 * 256}, {5, 0xF2, 856},          {6, 0xE3, 856},  // fine slides are not performed
  };
  for (const Case& c : cases) {
    Rig rig(WithSquare({{0, 0, kC4, 1, -1, c.command, c.parameter}}));
    rig.RunTicks(6);
    EXPECT_EQ(rig.State(0).period, c.afterRow) << c.command << " " << c.parameter;
    EXPECT_EQ(rig.Channel(0).period, c.afterRow) << c.command << " " << c.parameter;
  }
}

TEST(S3MPlayer, VibratoSwingsAroundTheNoteAndTheNextRowRestoresIt) {
  Rig rig(WithSquare({{0, 0, kC4, 1, -1, 8, 0x48}, {1, 0, 0, 0}}));
  rig.RunTicks(1);
  // The swing starts at zero and climbs a sine: 0x48 moves 4 places along a 64-place wave each
  // tick, so the fifth tick is at its peak. Depth 8 counts four times, which is the 32 in the sum.
  const int expected[] = {856, 856 + 24, 856 + 45, 856 + 58, 856 + 63};  // 255 x 32 / 128 = 63
  for (int t = 0; t < 5; ++t) {
    rig.RunTicks(1);
    EXPECT_EQ(rig.Channel(0).period, expected[t]) << t;
  }
  // Vibrato changes only the mixer channel's period. The state keeps the note's own, from which
  // the next row restores it.
  EXPECT_EQ(rig.State(0).period, 856);
  rig.RunTicks(1);
  EXPECT_EQ(rig.Channel(0).period, 856);
}

TEST(S3MPlayer, SampleOffsetAndPan) {
  Builder b = WithSquare({{0, 0, kC4, 1, -1, 15, 2}, {0, 1, kC4, 1, -1, 19, 0x83}, {1, 1, kC4, 1}});
  Rig rig(b);
  rig.RunTicks(1);
  const MixerChannel& ch = rig.Channel(0);
  // O02 starts the note 2 x 256 = 512 samples in; one sample of room is left for what has been
  // mixed since the tick.
  EXPECT_GE(ch.position - ch.start, 512);
  EXPECT_LE(ch.position - ch.start, 513);
  // Channel 1 (a right channel) has pan 15 in the module, the mixer's left is 15: the mixer
  // gets 15 - pan. S83 is heard from the next note on.
  EXPECT_EQ(rig.Channel(1).pan, 0);
  rig.RunTicks(6);
  EXPECT_EQ(rig.Channel(1).pan, 12);
  EXPECT_EQ(rig.Channel(0).pan, 15);
}

TEST(S3MPlayer, AnOrderListOfMarkersStopsAfterOnePass) {
  Builder b = WithSquare({{0, 0, kC4, 1}});
  // With nothing but markers, the search for a pattern has to end after one pass, or the tick
  // would never return. The player then stays silent, still waiting for an order.
  b.orders = {254, 254, 255};
  Rig rig(b);
  rig.RunFrames(20000);
  EXPECT_TRUE(rig.RowStarts().empty());
  EXPECT_EQ(rig.player.needsNewOrder, 1);
  EXPECT_TRUE(rig.Channel(0).IsIdle());
}

TEST(S3MPlayer, StartAtOrderPlaysThatOrderAtTheNextTick) {
  Builder b = WithSquare({{0, 0, kC4, 1}});
  b.orders = {0, 1, 2, 255};
  b.patterns.push_back({{0, 0, kC5, 1}});
  b.patterns.push_back({{0, 0, 0x60, 1}});
  Rig rig(b);
  // Twenty ticks end inside row 3, so the next tick shows that a new start does not wait for the
  // row or the pattern to finish.
  rig.RunTicks(20);
  rig.player.StartAtOrder(2);
  rig.RunTicks(1);
  EXPECT_EQ(rig.player.orderIndex, 2);
  EXPECT_EQ(rig.player.pattern, 2);
  EXPECT_EQ(rig.Channel(0).period, 214);
  EXPECT_EQ(rig.log.back().row, 0);
  // Past the end of the list the song starts at order 0.
  rig.player.StartAtOrder(9);
  rig.RunTicks(1);
  EXPECT_EQ(rig.player.orderIndex, 0);
}

TEST(S3MPlayer, WithoutAModuleTheTickWaits8000Frames) {
  Mixer mixer;
  mixer.SetRate(kMixerDefaultRate);
  S3MPlayer player;
  player.AttachMixer(&mixer);
  // Tick returns the number of frames until it wants to be called again, so even without a module
  // it must give a positive wait. A module that has not been loaded is treated like none.
  EXPECT_EQ(player.Tick(0), 8000);
  S3MModule unloaded;
  player.SetModule(&unloaded);
  EXPECT_EQ(player.musicChannelCount, 0);
  EXPECT_EQ(player.Tick(100), 8000);
}

}  // namespace
