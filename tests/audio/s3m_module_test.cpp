// The S3M module's indexing: header, channels, instruments, patterns, and files that lie.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "audio/mixer.h"
#include "audio/module.h"
#include "audio/module_player.h"
#include "core/byte_order.h"
#include "platform/utf.h"
#include "tests/audio/s3m_test_module.h"
#include "tests/support/headless.h"

namespace {

using s3mtest::Builder;
using s3mtest::Event;
using s3mtest::Instrument;
using s3mtest::Note;

// The base module the tests below start from: one looped instrument and a single C-4 in channel 0
// of pattern 0. It returns an unbuilt Builder, so a test can change fields or add entries before
// calling Build. The Builder has to come with pattern 0 already in place, because the note is
// pushed into patterns[0].
Builder OneInstrument() {
  Builder b;
  Instrument in;
  in.data = s3mtest::Square(1000);
  in.volume = 48;
  in.loop = true;
  in.loopBegin = 200;
  in.loopEnd = 900;
  b.instruments.push_back(in);
  b.patterns[0].push_back({0, 0, Note(4, 0), 1});
  return b;
}

// Gives the file offset of an instrument's header, with i counted from 0, so index 2 here is the
// module's Instrument(3). The order count at offset 32 is also the byte length of the order list
// at 96, and the two-byte instrument pointers follow it in units of 16 bytes. With 4 orders and i
// = 2 the pointer is read at 96 + 4 + 4 = 104, and a value of 12 there means offset 192.
size_t InstrumentHeader(const std::vector<uint8_t>& f, int i) {
  return static_cast<size_t>(KLReadLE16(f.data() + 96 + KLReadLE16(f.data() + 32) + 2 * i)) * 16;
}

TEST(S3MModule, IndexesHeaderChannelsOrdersAndInstruments) {
  Builder b = OneInstrument();
  b.globalVolume = 50;
  b.speed = 5;
  b.tempo = 140;
  b.orders = {0, 254, 0, 255};
  // Every channel is turned off first, so the channel count depends only on the settings written
  // next. Settings 0 and 4 come out as pan 0, settings 9 and 15 as pan 15.
  for (int c = 0; c < 32; ++c) b.channelSettings[c] = 255;
  b.channelSettings[0] = 0;
  b.channelSettings[1] = 9;
  b.channelSettings[2] = 2;
  b.channelSettings[3] = 15;
  b.channelSettings[8] = 4;
  const std::vector<uint8_t> image = b.Build();
  S3MModule m;
  ASSERT_EQ(m.LoadImage(image), 0);
  EXPECT_TRUE(m.IsLoaded());
  // The markers 254 and 255 are kept in the order list and counted.
  EXPECT_EQ(m.orderCount, 4);
  EXPECT_EQ(m.instrumentCount, 1);
  EXPECT_EQ(m.patternCount, 1);
  EXPECT_EQ(m.globalVolume, 50);
  EXPECT_EQ(m.initialSpeed, 5);
  EXPECT_EQ(m.initialTempo, 140);
  EXPECT_EQ(m.orders[1], 254);
  EXPECT_EQ(m.orders[3], 255);
  // Channels 0-3 and 8 are enabled: nine channels, the disabled 4-7 counted between them.
  EXPECT_EQ(m.ChannelCount(), 9);
  EXPECT_EQ(m.channels[0].pan, 0);
  EXPECT_EQ(m.channels[1].pan, 15);
  EXPECT_EQ(m.channels[3].pan, 15);
  EXPECT_EQ(m.channels[8].pan, 0);
  EXPECT_FALSE(m.channels[5].enabled);

  const SampleInfo* info = m.Instrument(1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->length, 1000u);
  EXPECT_EQ(info->defaultVolume, 48);
  EXPECT_EQ(info->c2spd, 8363);
  // Half the divisor is added so that the integer division rounds to the nearest: 33914880 / 8363
  // is about 4055.35.
  EXPECT_EQ(info->rateFactor, 4055u);  // (8280 x 4096 + 8363 / 2) / 8363
  EXPECT_EQ(info->format, kMixerUnsigned8);
  // The sample is not copied out: its pointers lead into the module's own image and are good only
  // while that image stays.
  EXPECT_EQ(info->data, m.Image().data() + info->dataOffset);
  EXPECT_EQ(info->loopStart, info->data + 200);
  // Only end moves to the loop end; length still tells the whole 1000 bytes.
  EXPECT_EQ(info->end, info->data + 900);  // a loop plays to its loop end
  // Instruments are numbered from 1, so both 0 and one past the count give null. Patterns are
  // numbered from 0.
  EXPECT_EQ(m.Instrument(0), nullptr);
  EXPECT_EQ(m.Instrument(2), nullptr);
  ASSERT_FALSE(m.PatternData(0).empty());
  EXPECT_EQ(m.PatternData(0).data(), m.patterns[0]);
  EXPECT_TRUE(m.PatternData(1).empty());
}

TEST(S3MModule, DefaultPanTableGivesTheValidPans) {
  Builder b = OneInstrument();
  // An entry counts only with bit 5 set, and its low bits are then the pan: 0x20 | 11 is 43 and
  // gives 11.
  b.defaultPanTable = true;
  b.pans[0] = 0x20 | 4;
  b.pans[1] = 0x20 | 11;
  b.pans[2] = 7;  // bit 5 clear: the channel setting's pan stays
  S3MModule m;
  ASSERT_EQ(m.LoadImage(b.Build()), 0);
  EXPECT_TRUE(m.defaultPan);
  EXPECT_EQ(m.channels[0].pan, 4);
  EXPECT_EQ(m.channels[1].pan, 11);
  EXPECT_EQ(m.channels[2].pan, 0);
  EXPECT_EQ(m.channels[3].pan, 15);
}

TEST(S3MModule, FastVolumeSlidesByTrackerVersionOrFlag) {
  // Either sign is enough: tracker version 0x1300 without the flag, or flag 64 with a later
  // version. The last two cases show that a later version alone does not do it, nor does another
  // flag bit.
  struct Case {
    uint16_t tracker;
    uint16_t flags;
    bool fast;
  } cases[] = {{0x1300, 0, true}, {0x1320, 64, true}, {0x1320, 0, false}, {0x1301, 0x10, false}};
  for (const Case& c : cases) {
    Builder b = OneInstrument();
    b.trackerVersion = c.tracker;
    b.flags = c.flags;
    S3MModule m;
    ASSERT_EQ(m.LoadImage(b.Build()), 0);
    EXPECT_EQ(m.fastVolumeSlides != 0, c.fast) << std::hex << c.tracker << " " << c.flags;
  }
}

TEST(S3MModule, SampleFormats) {
  Builder b;
  Instrument signed8;
  signed8.data = std::vector<uint8_t>(64, 0x10);
  Instrument wide;
  wide.sixteenBit = true;
  wide.data = {0x00, 0x80, 0x34, 0x92, 0xFF, 0x7F};  // unsigned: 0x8000 is silence
  Instrument adlib;
  adlib.type = 2;
  // The AdLib instrument is given data, so the null expected below comes from its type and not
  // from an empty sample.
  adlib.data = std::vector<uint8_t>(64, 0x55);
  b.instruments = {signed8, wide, adlib};

  S3MModule unsignedFile;
  ASSERT_EQ(unsignedFile.LoadImage(b.Build()), 0);
  EXPECT_EQ(unsignedFile.Instrument(1)->format, kMixerUnsigned8);
  const SampleInfo* w = unsignedFile.Instrument(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->format, kMixerSigned16);
  EXPECT_EQ(w->length, 6u);  // three samples of two bytes
  // Loading turns unsigned 16-bit samples into signed ones by taking 0x8000 from each, low byte
  // first: 0x9234 becomes 0x1234 and 0x7FFF becomes 0xFFFF, which is -1. Unsigned 8-bit data keeps
  // its format and is marked as such instead.
  const std::vector<uint8_t> signedData(w->data, w->end);
  EXPECT_EQ(signedData, (std::vector<uint8_t>{0x00, 0x00, 0x34, 0x12, 0xFF, 0xFF}));
  EXPECT_EQ(unsignedFile.Instrument(3), nullptr);  // an AdLib instrument has no sample

  b.sampleFormat = 1;  // signed samples
  S3MModule signedFile;
  ASSERT_EQ(signedFile.LoadImage(b.Build()), 0);
  EXPECT_EQ(signedFile.Instrument(1)->format, kMixerSigned8);
  const SampleInfo* s = signedFile.Instrument(2);
  // Samples that are signed in the file must come through byte for byte; converting them as well
  // would shift every value by half the range.
  EXPECT_EQ(std::vector<uint8_t>(s->data, s->end), wide.data);
}

TEST(S3MModule, LoadsFromAFileAndKeepsTheModuleWhenALaterLoadFails) {
  velbrin::test::TempDir dir;
  const std::vector<uint8_t> image = OneInstrument().Build();
  const std::string path = dir.File("song.s3m");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(image.data(), 1, image.size(), f);
  std::fclose(f);

  S3MModule m;
  EXPECT_EQ(m.Load(plat::ToUtf16(dir.File("missing.s3m"))), -1);
  // A directory is a path that exists but cannot be read as a file.
  EXPECT_EQ(m.Load(plat::ToUtf16(dir.path())), -1);
  EXPECT_FALSE(m.IsLoaded());
  EXPECT_EQ(m.ChannelCount(), 0);
  ASSERT_EQ(m.Load(plat::ToUtf16(path)), 0);
  EXPECT_EQ(m.Image().size(), image.size());
  EXPECT_EQ(m.ChannelCount(), 4);
  EXPECT_EQ(m.Load(plat::ToUtf16(dir.File("missing.s3m"))), -1);
  EXPECT_TRUE(m.IsLoaded());
  EXPECT_NE(m.Instrument(1), nullptr);
}

TEST(S3MModule, RefusesFilesWhoseTablesDoNotFit) {
  const std::vector<uint8_t> good = OneInstrument().Build();
  // Each image differs from a good one in a single respect, so that alone causes the refusal. A
  // table that does not fit refuses the whole file, while a bad entry within a table that fits
  // only empties that entry, as the next test shows.
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // The header takes 96 bytes, so this is one byte short.
  cases.push_back({"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 95)});
  std::vector<uint8_t> noOrders = good;
  KLWriteLE16(noOrders.data() + 32, 0);
  cases.push_back({"no orders", noOrders});
  std::vector<uint8_t> longOrders = good;
  KLWriteLE16(longOrders.data() + 32, 60000);
  cases.push_back({"order list past the end", longOrders});
  std::vector<uint8_t> manyInstruments = good;
  // At two bytes a pointer, 40000 instruments would need 80000 bytes.
  KLWriteLE16(manyInstruments.data() + 34, 40000);
  cases.push_back({"instrument pointers past the end", manyInstruments});
  std::vector<uint8_t> manyPatterns = good;
  KLWriteLE16(manyPatterns.data() + 36, 50000);
  cases.push_back({"pattern pointers past the end", manyPatterns});
  for (const Case& c : cases) {
    S3MModule m;
    EXPECT_EQ(m.LoadImage(c.image), -1) << c.what;
    EXPECT_FALSE(m.IsLoaded()) << c.what;
  }
}

TEST(S3MModule, EntriesThatDoNotFitAreEmpty) {
  Builder b = OneInstrument();
  Instrument second;
  second.data = s3mtest::Square(300);
  second.loop = true;
  // The sample is 300 bytes long, so a loop from 300 has nothing to play and loopStart is null.
  second.loopBegin = 300;  // at the end: no loop
  b.instruments.push_back(second);
  b.instruments.push_back(second);
  b.instruments.push_back(second);
  b.patterns.push_back({});
  std::vector<uint8_t> f = b.Build();
  // Index 2 is Instrument(3): its header stays readable and only its data pointer, at offset 14,
  // is spoiled.
  const size_t h2 = InstrumentHeader(f, 2);
  KLWriteLE16(f.data() + h2 + 14, static_cast<uint32_t>(f.size() / 16 + 10));  // data past the end
  KLWriteLE16(f.data() + 96 + KLReadLE16(f.data() + 32) + 2 * 3,
              static_cast<uint32_t>(f.size() / 16));  // header past the end
  const size_t h0 = InstrumentHeader(f, 0);
  // The length is cut to what the file holds from the sample's start, rather than the instrument
  // being dropped.
  KLWriteLE16(f.data() + h0 + 16, 60000);                                      // longer than the file holds
  // The pattern pointers follow the four instrument pointers, hence 2 * 4, and the last 2 steps
  // over pattern 0's pointer.
  KLWriteLE16(f.data() + 96 + KLReadLE16(f.data() + 32) + 2 * 4 + 2, 0xFFF0);  // pattern 1 past the end

  S3MModule m;
  ASSERT_EQ(m.LoadImage(f), 0);
  const SampleInfo* cut = m.Instrument(1);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->data + cut->length, m.Image().data() + m.Image().size());
  const SampleInfo* noLoop = m.Instrument(2);
  ASSERT_NE(noLoop, nullptr);
  EXPECT_EQ(noLoop->loopStart, nullptr);
  EXPECT_EQ(m.Instrument(3), nullptr);
  EXPECT_EQ(m.Instrument(4), nullptr);
  EXPECT_TRUE(m.PatternData(1).empty());
}

// Every cut of a module, and modules with bytes changed at random, load or are refused and
// play without the player reading outside the file (AddressSanitizer watches the reads: the
// image is allocated to the file's exact size).
TEST(S3MModule, CutAndDamagedModulesPlayWithinTheFile) {
  Builder b = OneInstrument();
  Instrument wide;
  wide.sixteenBit = true;
  wide.loop = true;
  wide.data = std::vector<uint8_t>(400, 0x40);
  b.instruments.push_back(wide);
  // Even undamaged, this module refers to things it lacks: order entry 3 where there are two
  // patterns, and instrument 9 in pattern 1 where there are two instruments. Loading must accept
  // both.
  b.orders = {0, 1, 254, 3, 255};
  b.patterns.push_back({{0, 1, Note(5, 2), 2, 30, 15, 1},
                        {1, 2, Note(3, 7), 9, -1, 7, 0x11},
                        {2, 0, 254, 0, 5},
                        {3, 3, Note(4, 11), 1, -1, 8, 0x44},
                        {4, 0, 0, 0, -1, 3, 0}});
  const std::vector<uint8_t> good = b.Build();
  // Returns whether the image loaded. A refused image never reaches a player.
  auto play = [](const std::vector<uint8_t>& image) {
    S3MModule m;
    if (m.LoadImage(image) != 0) return false;
    Mixer mixer;
    mixer.SetRate(kMixerDefaultRate);
    S3MPlayer player;
    player.SetFirstMusicChannel(4);
    player.AttachMixer(&mixer);
    player.SetModule(&m);
    // One value a frame, which is enough only while the mixer renders mono.
    int16_t out[2048];
    for (int i = 0; i < 12; ++i) mixer.Render(out, 2048);
    // The player lets go of the module before either is destroyed.
    player.SetModule(nullptr);
    return true;
  };
  // Cut inside the header or the pointer tables the file is refused; cut later it loads and
  // plays what it still holds.
  const size_t tablesEnd = 96 + b.orders.size() + 2 * b.instruments.size() + 2 * b.patterns.size();
  // Here the tables end at 96 + 5 + 4 + 4 = 109: 108 bytes are refused, and 109 load with nothing
  // left behind the pointers. The last cut is the whole file.
  for (size_t cut = 0; cut <= good.size(); ++cut)
    EXPECT_EQ(play(std::vector<uint8_t>(good.begin(), good.begin() + cut)), cut >= tablesEnd) << cut;
  // The fixed seed makes the same damage on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> damaged = good;
    for (int n = 0; n < 6; ++n) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    // The result is left unchecked, since damage to the header's counts may rightly get the file
    // refused.
    play(damaged);
  }
}

}  // namespace
