// The S3M player against libxmp, a public module player: the rows each plays in order, the
// frames each row lasts across speed and tempo changes, and the pitch of held notes, on a
// real module from a Debian package, on the game's own module and on one built in code.
//
// Differences that come from this player's own rules, and are allowed for by name:
// - the tempo rule: a tick lasts 22050 / ((tempo x 2) / 5) frames, integer divisions, where
//   libxmp plays 22050 x 2.5 / tempo; the two agree at tempo 125 and differ by up to a few
//   per cent at tempos that are not multiples of 2.5;
// - the 8280 factor: notes are measured against a C-4 of 8280 Hz and the integer period
//   arithmetic, so a note sounds 2.8 cents below the standard pitch, give or take the
//   rounding of its period (which grows in the highest octaves);
// - no interpolation and the pans (turned into the mixer's convention) do not touch timing or
//   pitch, so they are not compared; nor is the depth of slides and vibrato, whose period
//   units differ: rows with pitch effects are left out of the pitch comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "tests/audio/s3m_test_module.h"

#ifdef VELBRIN_HAVE_LIBXMP
#include <xmp.h>
#endif

namespace {

struct RowTiming {
  int pattern;
  int row;
  int64_t frames;
  int speed;
  int tempo;
};

struct HeldNote {
  size_t rowIndex;
  int channel;
  int note;          // semitones, C-4 = 60 as libxmp counts
  double rate;       // source samples a second
  double allowance;  // cents the player's own arithmetic may be off by
};

struct Trace {
  std::vector<RowTiming> rows;
  std::vector<HeldNote> notes;
};

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The commands that leave a note's pitch alone on its first tick.
bool PitchNeutral(uint8_t command, uint8_t parameter) {
  switch (command) {
    case 0:
    case kS3MSetSpeed:
    case kS3MJumpToOrder:
    case kS3MPatternBreak:
    case kS3MVolumeSlide:
    case kS3MSampleOffset:
    case kS3MSetTempo:
    case kS3MGlobalVolume: return true;
    case kS3MSpecial: return (parameter >> 4) == 8 || (parameter >> 4) == 12;
    default: return false;
  }
}

struct OurRecorder {
  S3MPlayer* player;
  int64_t frames = 0;
  Trace trace;
  std::vector<int64_t> starts;

  static int32_t OnTick(Mixer* mixer, void* context, int32_t elapsed) {
    OurRecorder* r = static_cast<OurRecorder*>(context);
    r->frames += elapsed;
    S3MPlayer& p = *r->player;
    const int32_t next = p.Tick(elapsed);
    if (p.tick != 0 || p.needsNewOrder) return next;
    r->starts.push_back(r->frames);
    r->trace.rows.push_back({p.pattern, p.row, 0, p.speed, p.tempo});
    for (int c = 0; c < p.musicChannelCount; ++c) {
      const S3MRowEntry& e = p.rowBuffer[c];
      if (e.note < 1 || e.note > 253 || (e.note & 15) > 11 || !PitchNeutral(e.command, e.parameter)) continue;
      const MixerChannel* ch = p.ChannelOf(c);
      if (ch == nullptr || ch->IsIdle()) continue;
      const int shift = (e.note >> 4) + 1;
      const double exactHalf = kMixerNoteTable[e.note & 15] * 16.0 / (1 << shift);
      const int64_t x = (static_cast<int64_t>(ch->rateFactor) * ch->period) >> 12;
      if (x <= 0) continue;
      const double allowance =
          4.0 + 1200.0 * std::log2(1.0 + 1.0 / static_cast<double>(x)) + 1200.0 * std::log2(exactHalf / ch->period);
      r->trace.notes.push_back({r->trace.rows.size() - 1, c, (e.note >> 4) * 12 + (e.note & 15) + 12,
                                ch->step * 22050.0 / 65536.0, allowance});
    }
    (void)mixer;
    return next;
  }
};

Trace OurTrace(const std::vector<uint8_t>& image, int order, size_t rowCount) {
  S3MModule module;
  EXPECT_EQ(module.LoadImage(image), 0);
  Mixer mixer;
  mixer.SetRate(kMixerDefaultRate);
  S3MPlayer player;
  player.SetFirstMusicChannel(4);
  player.AttachMixer(&mixer);
  player.SetModule(&module);
  player.StartAtOrder(order);
  OurRecorder recorder{&player};
  mixer.SetTickCallback(&OurRecorder::OnTick, &recorder);
  int16_t out[2000];
  while (recorder.starts.size() <= rowCount) mixer.Render(out, 2000);
  for (size_t i = 0; i < rowCount; ++i) recorder.trace.rows[i].frames = recorder.starts[i + 1] - recorder.starts[i];
  recorder.trace.rows.resize(rowCount);
  player.SetModule(nullptr);
  return recorder.trace;
}

#ifdef VELBRIN_HAVE_LIBXMP

struct XmpTrace {
  std::vector<RowTiming> rows;
  // Per row: the note and playback rate of every channel at the row's first tick.
  std::vector<std::vector<std::pair<int, double>>> channels;
};

XmpTrace LibxmpTrace(const std::vector<uint8_t>& image, int order, size_t rowCount) {
  XmpTrace trace;
  xmp_context context = xmp_create_context();
  if (xmp_load_module_from_memory(context, image.data(), static_cast<long>(image.size())) != 0) {
    xmp_free_context(context);
    ADD_FAILURE() << "libxmp refused the module";
    return trace;
  }
  xmp_start_player(context, 22050, XMP_FORMAT_MONO);
  xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
  xmp_set_position(context, order);
  xmp_frame_info info;
  while (trace.rows.size() <= rowCount && xmp_play_frame(context) == 0) {
    xmp_get_frame_info(context, &info);
    if (info.frame == 0) {
      trace.rows.push_back({info.pattern, info.row, 0, info.speed, info.bpm});
      std::vector<std::pair<int, double>> channels;
      for (int c = 0; c < XMP_MAX_CHANNELS; ++c) {
        const xmp_channel_info& ci = info.channel_info[c];
        // libxmp's period counts 4096ths of the period at which 8363 Hz plays at 428.
        channels.push_back({ci.note, ci.period > 0 ? 8363.0 * 428.0 * 4096.0 / ci.period : 0.0});
      }
      trace.channels.push_back(channels);
    }
    trace.rows.back().frames += info.buffer_size / 2;
  }
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
  trace.rows.resize(std::min(trace.rows.size(), rowCount));
  return trace;
}

void Compare(const std::vector<uint8_t>& image, int order, size_t rowCount, const std::string& what) {
  const Trace ours = OurTrace(image, order, rowCount);
  const XmpTrace theirs = LibxmpTrace(image, order, rowCount);
  ASSERT_EQ(ours.rows.size(), rowCount) << what;
  ASSERT_EQ(theirs.rows.size(), rowCount) << what;
  for (size_t i = 0; i < rowCount; ++i) {
    const RowTiming& a = ours.rows[i];
    const RowTiming& b = theirs.rows[i];
    ASSERT_EQ(a.pattern, b.pattern) << what << ", row " << i;
    ASSERT_EQ(a.row, b.row) << what << ", row " << i << " of pattern " << a.pattern;
    ASSERT_EQ(a.speed, b.speed) << what << ", row " << i;
    ASSERT_EQ(a.tempo, b.tempo) << what << ", row " << i;
    // The tempo rule: our row is exactly speed ticks of the integer tick length.
    const int64_t tick = 22050 / ((a.tempo * 2) / 5);
    ASSERT_EQ(a.frames, a.speed * tick) << what << ", row " << i;
    const double exactTick = 22050.0 * 2.5 / a.tempo;
    const double allowed = a.speed * (std::abs(tick - exactTick) + 1.0);
    ASSERT_LE(std::abs(static_cast<double>(a.frames - b.frames)), allowed)
        << what << ", row " << i << ": " << a.frames << " frames here, " << b.frames << " in libxmp";
  }
  ASSERT_FALSE(ours.notes.empty()) << what;
  for (const HeldNote& n : ours.notes) {
    if (n.rowIndex >= theirs.channels.size()) continue;
    const auto& [note, rate] = theirs.channels[n.rowIndex][static_cast<size_t>(n.channel)];
    ASSERT_EQ(note, n.note) << what << ", row " << n.rowIndex << " channel " << n.channel;
    ASSERT_GT(rate, 0) << what;
    const double cents = 1200.0 * std::log2(n.rate / rate);
    EXPECT_LE(std::abs(cents), n.allowance) << what << ", row " << n.rowIndex << " channel " << n.channel << " note "
                                            << n.note << ": " << n.rate << " Hz here, " << rate << " in libxmp";
  }
}

#endif

TEST(S3MCompare, ARealModuleFromADebianPackage) {
#ifndef VELBRIN_HAVE_LIBXMP
  GTEST_SKIP() << "libxmp (libxmp-dev) is not installed: nothing to compare with";
#else
  // njam-data ships this module; it is a plain one (no effects) on 16 channels.
  const std::string path = "/usr/share/games/njam/data/ritam.s3m";
  const std::vector<uint8_t> image = ReadFile(path);
  if (image.empty()) GTEST_SKIP() << path << " is missing: install the Debian package njam-data";
  Compare(image, 0, 17 * 64 + 32, "ritam.s3m");
#endif
}

TEST(S3MCompare, EverySongOfTheGamesModule) {
#ifndef VELBRIN_HAVE_LIBXMP
  GTEST_SKIP() << "libxmp (libxmp-dev) is not installed: nothing to compare with";
#else
  const std::string path = std::string(VELBRIN_BINARY_DIR) + "/velbrin-music.s3m";
  const std::vector<uint8_t> image = ReadFile(path);
  if (image.empty()) GTEST_SKIP() << path << " is missing: build the velbrin_music target";
  // Past each song's end, so the jump back into the song is compared too.
  for (int order : {12, 32, 41, 45, 66}) Compare(image, order, 12 * 64, "song at order " + std::to_string(order));
#endif
}

TEST(S3MCompare, SpeedTempoBreaksJumpsAndMarkers) {
#ifndef VELBRIN_HAVE_LIBXMP
  GTEST_SKIP() << "libxmp (libxmp-dev) is not installed: nothing to compare with";
#else
  using s3mtest::Note;
  s3mtest::Builder b;
  s3mtest::Instrument in;
  in.data = s3mtest::Square(4096);
  in.loop = true;
  b.instruments.push_back(in);
  s3mtest::Instrument high = in;
  high.c2spd = 22050;
  b.instruments.push_back(high);
  b.orders = {0, 254, 1, 2, 255};
  b.patterns[0] = {{0, 0, Note(4, 0), 1},  {0, 1, 0, 0, -1, 20, 140}, {8, 1, Note(3, 7), 2},   {16, 0, 0, 0, -1, 1, 3},
                   {20, 2, Note(5, 4), 1}, {24, 1, 0, 0, -1, 20, 90}, {30, 0, Note(2, 11), 2}, {40, 3, 0, 0, -1, 3, 0}};
  b.patterns.push_back({{0, 0, Note(4, 9), 1, 40},
                        {4, 1, 0, 0, -1, 1, 8},
                        {12, 2, Note(6, 2), 2},
                        {20, 3, 0, 0, -1, 20, 255},
                        {33, 0, 0, 0, -1, 20, 32},
                        {40, 1, 0, 0, -1, 3, 0}});
  b.patterns.push_back(
      {{0, 0, Note(3, 3), 1}, {2, 1, 0, 0, -1, 1, 1}, {10, 2, 0, 0, -1, 20, 200}, {20, 0, 0, 0, -1, 2, 2}});
  Compare(b.Build(), 0, 41 + 41 + 21 + 41 + 41, "built module");
#endif
}

}  // namespace
