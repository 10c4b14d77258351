// The platform's wave output on the headless backend: header states, the queue played by the
// clock, reset and close.
#include <gtest/gtest.h>

#include <vector>

#include "platform/plat_clock.h"
#include "platform/plat_wave.h"
#include "tests/support/headless.h"

namespace {

// Exercises the wave-output calls directly, with a callback that logs what the backend reports. A
// Calls object travels as the instance value given to WaveOutOpen, and Record appends each message
// to it, so tests can compare order as well as content. Buffers go through prepare, write, done
// and unprepare, and playback moves only when a test advances the clock or resets the output.
struct Calls {
  std::vector<uint32_t> messages;
  std::vector<plat::WaveHeader*> done;
};

// The instance must point to a live Calls for as long as the output can send messages; for a done
// message, param1 is the finished header.
void Record(plat::WaveOut /*handle*/, uint32_t message, uintptr_t instance, uintptr_t param1, uintptr_t /*param2*/) {
  auto* calls = reinterpret_cast<Calls*>(instance);
  calls->messages.push_back(message);
  if (message == MM_WOM_DONE) calls->done.push_back(reinterpret_cast<plat::WaveHeader*>(param1));
}

// The sizes must agree: 1 channel x 16 bits is 2 bytes a frame, and 22050 x 2 = 44100 bytes a
// second.
plat::WaveFormat Mono22050() {
  plat::WaveFormat f{};
  f.formatTag = plat::WAVE_FORMAT_PCM;
  f.channels = 1;
  f.samplesPerSec = 22050;
  f.avgBytesPerSec = 44100;
  f.blockAlign = 2;
  f.bitsPerSample = 16;
  f.extraSize = 18;
  return f;
}

class WavePlatform : public testing::Test {
 protected:
  WavePlatform() : platform(dir) {}
  // Declared before platform, which is built from it and so must be destroyed first.
  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform;
};

TEST_F(WavePlatform, BuffersPlayInOrderAsTheClockAdvances) {
  Calls calls;
  plat::WaveOut out = 0;
  ASSERT_EQ(plat::WaveOutGetNumDevs(), 1u);
  ASSERT_EQ(plat::WaveOutOpen(&out, 0, Mono22050(), Record, reinterpret_cast<uintptr_t>(&calls)), 0u);
  ASSERT_NE(out, 0u);
  EXPECT_EQ(calls.messages, (std::vector<uint32_t>{plat::MM_WOM_OPEN}));

  std::vector<uint8_t> a(2205 * 2), b(2205 * 2);  // 100 ms each
  plat::WaveHeader ha, hb;
  ha.data = a.data();
  ha.bufferLength = static_cast<uint32_t>(a.size());
  hb.data = b.data();
  hb.bufferLength = static_cast<uint32_t>(b.size());
  EXPECT_EQ(plat::WaveOutWrite(out, &ha), plat::WAVERR_UNPREPARED);
  ASSERT_EQ(plat::WaveOutPrepareHeader(out, &ha), 0u);
  ASSERT_EQ(plat::WaveOutPrepareHeader(out, &hb), 0u);
  ASSERT_EQ(plat::WaveOutWrite(out, &ha), 0u);
  ASSERT_EQ(plat::WaveOutWrite(out, &hb), 0u);
  // While queued, a header can be neither unprepared nor left behind by a close; both calls fail
  // and change nothing, so playback goes on.
  EXPECT_EQ(plat::WaveOutUnprepareHeader(out, &ha), plat::WAVERR_STILLPLAYING);
  EXPECT_EQ(plat::WaveOutClose(out), plat::WAVERR_STILLPLAYING);

  // 99 ms is about 2183 of the 2205 frames, so the first buffer is still playing; the next
  // millisecond completes it.
  plat::AdvanceClock(99);
  EXPECT_TRUE(calls.done.empty());
  plat::AdvanceClock(1);
  ASSERT_EQ(calls.done, (std::vector<plat::WaveHeader*>{&ha}));
  // Done replaces in-queue, while prepared stays set until the header is unprepared.
  EXPECT_EQ(ha.flags, plat::WHDR_DONE | plat::WHDR_PREPARED);
  EXPECT_EQ(hb.flags, plat::WHDR_INQUEUE | plat::WHDR_PREPARED);

  EXPECT_EQ(plat::WaveOutReset(out), 0u);  // hb comes back at once
  EXPECT_EQ(calls.done, (std::vector<plat::WaveHeader*>{&ha, &hb}));
  EXPECT_EQ(hb.flags, plat::WHDR_DONE | plat::WHDR_PREPARED);
  EXPECT_EQ(plat::WaveOutUnprepareHeader(out, &hb), 0u);
  // Close needs an empty queue, not unprepared headers: ha is still prepared here.
  EXPECT_EQ(plat::WaveOutClose(out), 0u);
  EXPECT_EQ(calls.messages.back(), plat::MM_WOM_CLOSE);
  // Closed: the handle is gone and the clock plays nothing more.
  const size_t count = calls.messages.size();
  plat::AdvanceClock(500);
  EXPECT_EQ(calls.messages.size(), count);
  EXPECT_EQ(plat::WaveOutWrite(out, &ha), plat::MMSYSERR_INVALHANDLE);
}

TEST_F(WavePlatform, FormatsOtherThan16BitPcmAreRefused) {
  plat::WaveOut out = 0;
  plat::WaveFormat eight = Mono22050();
  eight.bitsPerSample = 8;
  // Record would dereference the null instance, so a refused open must send no message.
  EXPECT_EQ(plat::WaveOutOpen(&out, 0, eight, Record, 0), plat::WAVERR_BADFORMAT);
  plat::WaveFormat misaligned = Mono22050();
  // Block alignment stays at 2, but two 16-bit channels need 4.
  misaligned.channels = 2;
  EXPECT_EQ(plat::WaveOutOpen(&out, 0, misaligned, Record, 0), plat::WAVERR_BADFORMAT);
  EXPECT_EQ(plat::WaveOutOpen(&out, 1, Mono22050(), Record, 0), plat::MMSYSERR_BADDEVICEID);
  EXPECT_EQ(out, 0u);
}

}  // namespace
