// The music front on the headless platform: where the module file is looked for, the music
// player's volume and mute, playing through the sound device and the player's end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "audio/module.h"
#include "audio/module_player.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "audio/sound_device.h"
#include "audio/sound_state.h"
#include "audio/wave_out_device.h"
#include "framework/kl_app.h"
#include "framework/kl_probes.h"
#include "platform/internal/backends.h"
#include "platform/plat_clock.h"
#include "platform/plat_probes.h"
#include "platform/utf.h"
#include "tests/audio/s3m_test_module.h"
#include "tests/support/headless.h"

namespace {

using s3mtest::Note;

std::vector<uint8_t> SmallModule() {
  s3mtest::Builder b;
  b.instruments.push_back({s3mtest::Square(4096), 64, 8363, true});
  b.orders = {0, 1, 255};
  b.patterns[0] = {{0, 0, Note(4, 0), 1}, {0, 1, Note(4, 7), 1}};
  b.patterns.push_back({{0, 0, Note(5, 0), 1}});
  return b.Build();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void SetMusicDirectory(const std::string& dir) {
  const std::u16string text = plat::ToUtf16(dir);
  ASSERT_LT(text.size(), 128u);
  std::copy(text.begin(), text.end(), gKLApp.musicDirectory);
  gKLApp.musicDirectory[text.size()] = 0;
}

S3MPlayer* Player() { return dynamic_cast<S3MPlayer*>(KLGetMusicPlayer()); }

class MusicFront : public testing::Test {
 protected:
  MusicFront() : platform(dir) {
    KLResetSound();
    velbrin::test::UseApplicationKeys();
  }
  ~MusicFront() override { KLResetSound(); }

  velbrin::test::TempDir dir;
  velbrin::test::HeadlessPlatform platform;
  S3MModule module;
};

TEST_F(MusicFront, LoadsFromTheMusicDirectoryFirst) {
  ASSERT_TRUE(platform.started());
  WriteFile(dir.File("velbrin-music.s3m"), SmallModule());
  SetMusicDirectory(dir.path());
  EXPECT_EQ(KLGetMusicPlayer(), nullptr);
  EXPECT_EQ(KLLoadMusic(&module, u"velbrin-music.s3m"), 0);
  EXPECT_TRUE(module.IsLoaded());
  EXPECT_EQ(module.Image().size(), SmallModule().size());
  ASSERT_NE(Player(), nullptr);
  EXPECT_NE(gKLAudio.destroyMusicPlayer, nullptr);
}

TEST_F(MusicFront, AFileInNeitherDirectoryIsMinusOneAndLeavesTheModuleUnloaded) {
  SetMusicDirectory(dir.path());
  EXPECT_EQ(KLLoadMusic(&module, u"no-such-music.s3m"), -1);
  EXPECT_FALSE(module.IsLoaded());
  EXPECT_NE(KLGetMusicPlayer(), nullptr);  // the player exists all the same and plays nothing
}

TEST_F(MusicFront, FallsBackToTheInstallDirectory) {
  // In a build tree the install directory is where the program is; the game's module is
  // copied there when it is built.
  const std::string installed = std::string(VELBRIN_BINARY_DIR) + "/velbrin-music.s3m";
  if (std::FILE* f = std::fopen(installed.c_str(), "rb")) {
    std::fclose(f);
  } else {
    GTEST_SKIP() << installed << " is missing: build the velbrin_music target";
  }
  SetMusicDirectory(dir.path());  // holds no module: the install directory is next
  ASSERT_EQ(KLLoadMusic(&module, u"velbrin-music.s3m"), 0);
  EXPECT_TRUE(module.IsLoaded());
  EXPECT_GE(module.orderCount, 67);
}

TEST_F(MusicFront, TheDumpNamesTheFileTheMusicCameFrom) {
  WriteFile(dir.File("velbrin-music.s3m"), SmallModule());
  SetMusicDirectory(dir.path());
  ASSERT_EQ(KLLoadMusic(&module, u"velbrin-music.s3m"), 0);
  ASSERT_EQ(KLLoadMusic(&module, u"velbrin-music.s3m"), 0);
  const std::string loaded = plat::detail::DumpText();
  const std::string line = "music=" + dir.File("velbrin-music.s3m") + "\n";
  EXPECT_NE(loaded.find(line), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find("music="), loaded.rfind("music=")) << "one line, however often it loads:\n" << loaded;
  // A load that finds nothing says so, rather than naming the file of an earlier load.
  EXPECT_EQ(KLLoadMusic(&module, u"no-such-music.s3m"), -1);
  EXPECT_NE(plat::detail::DumpText().find("music=none\n"), std::string::npos) << plat::detail::DumpText();
}

TEST_F(MusicFront, TheOldestOSGenerationGetsNoMusic) {
  plat::SetOsVersion({3, 0, 9348});
  ASSERT_EQ(KLGetOSGeneration(), 768);
  WriteFile(dir.File("velbrin-music.s3m"), SmallModule());
  SetMusicDirectory(dir.path());
  EXPECT_EQ(KLLoadMusic(&module, u"velbrin-music.s3m"), -18);
  EXPECT_FALSE(module.IsLoaded());
  EXPECT_NE(KLGetMusicPlayer(), nullptr);
}

TEST_F(MusicFront, VolumeAndMute) {
  gKLSettings.musicVolume = 192;
  gKLSettings.musicOff = 1;
  KLLoadMusic(&module, u"no-such-music.s3m");
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->musicVolume, 0);  // a new player starts muted when the music is muted
  EXPECT_EQ(KLGetMusicVolume(), 0);
  EXPECT_EQ(KLGetMusicMute(), 1);
  KLSetMusicMute(0);
  EXPECT_EQ(Player()->musicVolume, 192);
  EXPECT_EQ(KLGetMusicVolume(), 192);
  KLSetMusicVolume(320);
  EXPECT_EQ(gKLSettings.musicVolume, 320);
  EXPECT_EQ(Player()->musicVolume, 320);
  KLSetMusicMute(1);
  EXPECT_EQ(Player()->musicVolume, 0);
  EXPECT_EQ(gKLSettings.musicVolume, 320);
  EXPECT_EQ(KLGetMusicVolume(), 0);
}

TEST_F(MusicFront, PlaysThroughTheSoundDeviceBesideTheEffects) {
  WriteFile(dir.File("velbrin-music.s3m"), SmallModule());
  SetMusicDirectory(dir.path());
  ASSERT_EQ(KLStartSound(), 0);
  ASSERT_EQ(KLLoadMusic(&module, u"velbrin-music.s3m"), 0);
  ASSERT_EQ(KLPlayMusic(&module), 0);
  MixerDevice* device = KLGetMixerDevice();
  Mixer& mixer = device->GetMixer();
  EXPECT_EQ(device->EffectChannelCount(), 4);
  EXPECT_EQ(mixer.channelCount, 8);  // four effect channels and the module's four
  EXPECT_EQ(mixer.tickContext, Player());
  EXPECT_EQ(Player()->firstMusicChannel, 4);
  KLGetMusicPlayer()->StartAtOrder(1);
  int16_t effect = -1;
  ASSERT_EQ(KLPlaySound(4001, 11, &effect), 0);
  EXPECT_EQ(effect, 0);
  plat::AdvanceClock(200);
  EXPECT_EQ(Player()->orderIndex, 1);
  EXPECT_EQ(Player()->pattern, 1);
  EXPECT_FALSE(mixer.channels[4].IsIdle());
  EXPECT_EQ(mixer.channels[4].period, 428);  // pattern 1's C-5
  EXPECT_FALSE(mixer.channels[0].IsIdle());  // the effect plays on beside the music
  // The song goes on to order 0 at the end of the list.
  plat::AdvanceClock(8000);
  EXPECT_EQ(Player()->orderIndex, 0);
  KLStopSound();
  EXPECT_EQ(KLGetMusicPlayer(), nullptr);
  EXPECT_EQ(gKLAudio.soundDevice, nullptr);
}

// The output thread renders holding the device lock and ticks the player inside it; the game's
// thread changes the player taking the device lock first: neither waits for the other for ever
// and every change lands whole.
TEST_F(MusicFront, TheGamesThreadAndTheOutputThreadShareThePlayer) {
  ASSERT_EQ(module.LoadImage(SmallModule()), 0);
  WaveOutDevice device;
  ASSERT_EQ(device.Init(), 0);
  S3MPlayer player;
  player.SetFirstMusicChannel(4);
  player.SetModule(&module);
  ASSERT_EQ(player.AttachDevice(&device, 4), 0);
  std::atomic<bool> done{false};
  std::atomic<int> renders{0};
  std::thread output([&] {
    std::vector<int16_t> buffer(2000);
    while (!done) {
      {
        plat::Lock lock(*device.DeviceLock());
        device.GetMixer().Render(buffer.data(), 2000);
      }
      ++renders;
      std::this_thread::sleep_for(std::chrono::microseconds(100));  // a device plays its buffer
    }
  });
  for (int i = 0; i < 300; ++i) {
    player.StartAtOrder(i % 2);
    player.SetVolume(64 * (i % 8));
    if (i % 50 == 0) player.SetModule(&module);
    while (renders.load() < i / 3) std::this_thread::yield();
  }
  player.StartAtOrder(1);
  const int before = renders.load();
  while (renders.load() < before + 2) std::this_thread::yield();
  done = true;
  output.join();
  EXPECT_EQ(player.orderIndex, 1);
  EXPECT_EQ(player.pattern, 1);
  EXPECT_EQ(device.GetMixer().channelCount, 8);
  device.GetMixer().SetTickCallback(nullptr, nullptr);
}

TEST_F(MusicFront, PlayingWithoutASoundDeviceFails) {
  EXPECT_EQ(KLPlayMusic(&module), -1);
  EXPECT_NE(KLGetMusicPlayer(), nullptr);
}

}  // namespace
