// The rendered music pinned sample for sample: digests of what the player and the mixer make of
// a real module from a Debian package and of every song of the game's own module, mono and
// stereo. Any change of a single sample changes a digest.
//
// The digests were recorded with the mixer and player as they stood before the mixer's loops
// were rewritten for speed (a plain per-sample loop of MixerAdvance steps): 64-bit FNV-1a over
// the 16-bit samples, low byte first, of the spans below rendered in calls of 2000 frames.
// Re-record a game-module digest only when songgen's composition changes on purpose.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/module.h"
#include "audio/module_render.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint64_t RenderDigest(S3MModule& module, int order, bool stereo, int64_t frames) {
  ModuleRenderer renderer(module, order, stereo);
  std::vector<int16_t> buffer(2000 * 2);
  uint64_t h = 0xcbf29ce484222325ull;
  for (int64_t done = 0; done < frames; done += 2000) {
    const int n = static_cast<int>(std::min<int64_t>(2000, frames - done));
    renderer.Render(buffer.data(), n);
    for (int i = 0; i < n * renderer.Channels(); ++i) {
      const uint16_t v = static_cast<uint16_t>(buffer[static_cast<size_t>(i)]);
      h = (h ^ (v & 0xFF)) * 0x100000001b3ull;
      h = (h ^ (v >> 8)) * 0x100000001b3ull;
    }
  }
  return h;
}

struct DigestCase {
  int order;
  bool stereo;
  int64_t frames;
  uint64_t digest;
};

void ExpectDigests(const std::vector<uint8_t>& image, const std::vector<DigestCase>& cases) {
  S3MModule module;
  ASSERT_EQ(module.LoadImage(image), 0);
  for (const DigestCase& c : cases) {
    const uint64_t digest = RenderDigest(module, c.order, c.stereo, c.frames);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(digest));
    EXPECT_EQ(digest, c.digest) << "order " << c.order << (c.stereo ? " stereo" : " mono") << ": " << hex;
  }
}

TEST(ModuleRenderDigest, ARealModuleFromADebianPackage) {
  const std::vector<uint8_t> image = ReadFile("/usr/share/games/njam/data/ritam.s3m");
  if (image.empty()) GTEST_SKIP() << "ritam.s3m is missing: install the Debian package njam-data";
  // The whole song once through and into its second pass (2 878 848 frames a pass), and a
  // stereo stretch.
  ExpectDigests(image, {{0, false, 3000000, 0x34f3690a4ee1d8daull}, {0, true, 30 * 22050, 0x7c068148bc7fad6full}});
}

TEST(ModuleRenderDigest, EverySongOfTheGamesModule) {
  const std::vector<uint8_t> image = ReadFile(std::string(VELBRIN_BINARY_DIR) + "/velbrin-music.s3m");
  if (image.empty()) GTEST_SKIP() << "velbrin-music.s3m is missing: build the velbrin_music target";
  ExpectDigests(image, {{12, false, 60 * 22050, 0x5df9cffc1a6f4004ull},
                        {32, false, 60 * 22050, 0x65fff484b9b0f08full},
                        {41, false, 60 * 22050, 0x204307c19ca15076ull},
                        {45, false, 60 * 22050, 0xa5ff190436daf51eull},
                        {66, false, 60 * 22050, 0x24db87aab5aafe7cull},
                        {12, true, 30 * 22050, 0xe8be1f37e41814aaull},
                        {45, true, 30 * 22050, 0x78300d8471cce443ull}});
}

}  // namespace
