// The game's own module, velbrin-music.s3m as songgen composes it: every song the game starts
// plays within its own orders, comes back to its start by itself, and is heard all along
// without reaching the output's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "audio/module.h"
#include "audio/module_render.h"

namespace {

// The entries must ascend: a song's range ends where the next one begins, and the last runs to
// orderCount. The song at 12 must therefore stay within orders 12 to 31.
constexpr int kSongStarts[] = {12, 32, 41, 45, 66};

// A file that cannot be opened gives an empty vector, which the tests turn into a skip.
std::vector<uint8_t> GameModule() {
  std::ifstream in(std::string(VELBRIN_BINARY_DIR) + "/velbrin-music.s3m", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameMusic, EverySongLoopsWithinItselfAndIsHeardThroughout) {
  const std::vector<uint8_t> image = GameModule();
  if (image.empty()) GTEST_SKIP() << "velbrin-music.s3m is missing: build the velbrin_music target";
  S3MModule module;
  ASSERT_EQ(module.LoadImage(image), 0);
  EXPECT_GE(module.ChannelCount(), 4);
  for (size_t s = 0; s < std::size(kSongStarts); ++s) {
    const int start = kSongStarts[s];
    const int end = s + 1 < std::size(kSongStarts) ? kSongStarts[s + 1] : module.orderCount;
    SCOPED_TRACE("song at order " + std::to_string(start));
    ModuleRenderer renderer(module, start, false);
    constexpr int32_t kWindow = 22050;  // one second
    std::vector<int16_t> pcm(kWindow);
    std::set<int> orders;
    int previous = start;
    int loops = 0;
    int seconds = 0;
    int quietest = 1 << 30;
    int peak = 0;
    // Until the song has come back to its start twice, and for a second pass after that.
    while (loops < 2 && seconds < 400) {
      // 22050 is not a multiple of 2000, so the twelfth call renders the last 50 frames.
      for (int32_t done = 0; done < kWindow; done += 2000)
        renderer.Render(pcm.data() + done, std::min<int32_t>(2000, kWindow - done));
      ++seconds;
      const int order = renderer.player().orderIndex;
      orders.insert(order);
      // The order is read once a second, so a loop shows as a fall between two readings, such as
      // 31 to 12.
      if (order < previous) ++loops;
      previous = order;
      double energy = 0;
      for (int16_t v : pcm) {
        // The sum can reach 22050 x 32768 x 32768, far beyond an int, so it is kept in a double.
        energy += static_cast<double>(v) * v;
        peak = std::max(peak, std::abs(static_cast<int>(v)));
      }
      quietest = std::min(quietest, static_cast<int>(std::sqrt(energy / kWindow)));
    }
    EXPECT_EQ(loops, 2) << "the song never came back to its start";
    // A last song that ran off the list would go on at order 0, which the loop above counts as a
    // return; this check tells the two apart.
    EXPECT_GE(*orders.begin(), start);
    EXPECT_LT(*orders.rbegin(), end) << "the song ran into the next one";
    EXPECT_GT(quietest, 300) << "a second of near silence";  // about -40 dB below full scale
    EXPECT_LT(peak, 32767) << "the output reached its limit";
    EXPECT_GT(peak, 8000);
  }
}

TEST(GameMusic, UsesTheEffectsThePlayerSupports) {
  const std::vector<uint8_t> image = GameModule();
  if (image.empty()) GTEST_SKIP() << "velbrin-music.s3m is missing: build the velbrin_music target";
  S3MModule module;
  ASSERT_EQ(module.LoadImage(image), 0);
  std::set<std::string> used;
  for (int p = 0; p < module.patternCount; ++p) {
    const std::span<const uint8_t> data = module.PatternData(p);
    size_t at = 0;
    for (int row = 0; row < 64 && at < data.size();) {
      // A zero byte ends a row. Otherwise bit 32 announces a note and an instrument, bit 64 a
      // volume, and bit 128 a command and its parameter, in that order, so the earlier fields must
      // be stepped over to reach the command.
      const uint8_t what = data[at++];
      if (what == 0) {
        ++row;
        continue;
      }
      if (what & 32) at += 2;
      if (what & 64) at += 1;
      if (what & 128) {
        const uint8_t command = data[at];
        const uint8_t parameter = data[at + 1];
        at += 2;
        std::string name(1, static_cast<char>('A' + command - 1));
        // Command 19 is S, whose high digit picks the effect: parameter 0xC3 is recorded as SC.
        if (command == 19) name += static_cast<char>("0123456789ABCDEF"[parameter >> 4]);
        used.insert(name);
      }
    }
  }
  for (const char* effect : {"A", "T", "B", "D", "G", "H", "E", "F", "SC", "S8"})
    EXPECT_TRUE(used.count(effect)) << effect;
}

}  // namespace
