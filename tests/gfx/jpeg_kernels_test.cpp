// The JPEG decoder's vector kernels against the portable ones, bit for bit: the inverse transform
// on hostile coefficient blocks, the colour conversion on every chroma pair, and whole decodes of
// pictures with each path forced; and the choice of path.
#include "gfx/jpeg_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gfx/jpeg.h"
#include "tests/gfx/jpeg_test_pictures.h"
#include "tools/klpack/jpeg_scan.h"

namespace {

// Forces a path for the life of a test and goes back to the widest after.
class ForcedPath {
 public:
  explicit ForcedPath(KLJpegPath path) : forced_(KLJpegForcePath(path)) {}
  ~ForcedPath() { KLJpegUseBestPath(); }
  ForcedPath(const ForcedPath&) = delete;
  ForcedPath& operator=(const ForcedPath&) = delete;
  bool forced() const { return forced_; }

 private:
  bool forced_;
};

// Blocks whose terms leave 16 bits at every step, alone and mixed with ordinary ones.
std::vector<KLJpegUnitCoefficients> HostileUnits() {
  std::vector<std::vector<int16_t>> blocks;
  std::mt19937 random(19);
  std::uniform_int_distribution<int> full(INT16_MIN, INT16_MAX);
  std::uniform_int_distribution<int> small(-2048, 2047);
  std::uniform_int_distribution<int> position(0, 63);
  const int16_t extremes[] = {INT16_MIN, INT16_MIN + 1, -16385, -8193, -8192, -1, 0, 1, 8191, 8192, 16384, INT16_MAX};
  for (int i = 0; i < 200; ++i) {  // every coefficient anywhere in 16 bits
    std::vector<int16_t> block(64);
    for (int16_t& c : block) c = static_cast<int16_t>(full(random));
    blocks.push_back(block);
  }
  for (int i = 0; i < 200; ++i) {  // only the extremes and their neighbours
    std::vector<int16_t> block(64);
    for (int16_t& c : block) c = extremes[random() % std::size(extremes)];
    blocks.push_back(block);
  }
  for (int16_t value : extremes) {  // one term alone at each position, and DC alone
    for (int p = 0; p < 64; ++p) {
      std::vector<int16_t> block(64, 0);
      block[p] = value;
      blocks.push_back(block);
    }
  }
  for (int i = 0; i < 300; ++i) {  // a few terms of ordinary size, sometimes one extreme among them
    std::vector<int16_t> block(64, 0);
    block[0] = static_cast<int16_t>(small(random) * 4);
    for (int k = 0; k < 6; ++k) block[position(random)] = static_cast<int16_t>(small(random));
    if (i % 3 == 0) block[position(random)] = extremes[random() % std::size(extremes)];
    blocks.push_back(block);
  }
  // Six blocks a unit, in an order that mixes blocks of DC alone with full ones in every
  // combination (the AVX2 transform pairs the full ones).
  std::shuffle(blocks.begin(), blocks.end(), random);
  std::vector<KLJpegUnitCoefficients> units((blocks.size() + 5) / 6);
  for (size_t i = 0; i < units.size() * 6; ++i) {
    const std::vector<int16_t>& block = blocks[i % blocks.size()];
    std::memcpy(units[i / 6].blocks[i % 6], block.data(), 64 * sizeof(int16_t));
  }
  return units;
}

std::string Samples(const KLJpegUnitSamples& s) { return std::string(reinterpret_cast<const char*>(&s), sizeof s); }

class JpegKernelsAgree : public testing::TestWithParam<KLJpegPath> {
 protected:
  void SetUp() override {
    kernels_ = KLJpegKernelsFor(GetParam());
    if (kernels_ == nullptr) GTEST_SKIP() << KLJpegPathName(GetParam()) << " does not run on this machine";
  }
  const KLJpegKernels* kernels_ = nullptr;
};

TEST_P(JpegKernelsAgree, TransformOnHostileBlocks) {
  const KLJpegKernels& portable = *KLJpegKernelsFor(KLJpegPath::kPortable);
  const std::vector<KLJpegUnitCoefficients> units = HostileUnits();
  for (size_t u = 0; u < units.size(); ++u) {
    KLJpegUnitSamples expected, got;
    std::memset(&expected, 0x5A, sizeof expected);
    std::memset(&got, 0xA5, sizeof got);
    portable.transformUnit(units[u], &expected);
    kernels_->transformUnit(units[u], &got);
    ASSERT_EQ(Samples(got), Samples(expected)) << "unit " << u;
  }
}

TEST_P(JpegKernelsAgree, ColourOnEveryChromaPair) {
  const KLJpegKernels& portable = *KLJpegKernelsFor(KLJpegPath::kPortable);
  std::mt19937 random(7);
  // 1024 units of 64 chroma samples cover every (Cb, Cr); luminance random with runs of 0 and 255,
  // where the sums saturate.
  constexpr size_t kStride = 21;  // the rows of a wider picture: nothing is written past 16
  for (int u = 0; u < 1024; ++u) {
    KLJpegUnitSamples samples;
    for (int i = 0; i < 64; ++i) {
      const int pair = u * 64 + i;
      samples.cb[i] = static_cast<uint8_t>(pair >> 8);
      samples.cr[i] = static_cast<uint8_t>(pair);
    }
    for (int i = 0; i < 256; ++i) {
      const uint32_t r = random();
      samples.luma[i] = static_cast<uint8_t>(u % 4 == 1 ? 0 : u % 4 == 2 ? 255 : r);
    }
    std::vector<uint16_t> expected(16 * kStride, 0xBEEF), got(16 * kStride, 0xBEEF);
    portable.convertUnit(samples, expected.data(), kStride);
    kernels_->convertUnit(samples, got.data(), kStride);
    ASSERT_EQ(got, expected) << "unit " << u;
    for (size_t y = 0; y < 16; ++y) {
      for (size_t x = 16; x < kStride; ++x) ASSERT_EQ(got[y * kStride + x], 0xBEEF) << x << "," << y;
    }
  }
}

TEST_P(JpegKernelsAgree, WholeDecodesOfPictures) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{176, 220}, {33, 20}, {7, 61}, {250, 3}};
  for (const Size& size : sizes) {
    for (int art = 0; art < 2; ++art) {
      const std::vector<uint8_t> rgb = art ? velbrin::test::FlatArtPicture(size.width, size.height)
                                           : velbrin::test::PhotoLikePicture(size.width, size.height, 3u + size.width);
      for (int quality : {10, 50, 75, 95, 100}) {
        const std::string label = std::string(art ? "art " : "photo ") + std::to_string(size.width) + "x" +
                                  std::to_string(size.height) + " q" + std::to_string(quality);
        std::string error;
        const std::vector<uint8_t> coded =
            klpack::EncodeCodedImage(rgb.data(), size.width, size.height, quality, &error);
        ASSERT_FALSE(coded.empty()) << label << ": " << error;
        std::vector<uint16_t> expected(static_cast<size_t>(size.width) * size.height);
        std::vector<uint16_t> got(expected.size());
        {
          ForcedPath portable(KLJpegPath::kPortable);
          ASSERT_EQ(KLDecodeJpeg(coded, expected), 0) << label;
        }
        ForcedPath path(GetParam());
        ASSERT_TRUE(path.forced());
        ASSERT_EQ(KLDecodeJpeg(coded, got), 0) << label;
        ASSERT_EQ(got, expected) << label;
      }
    }
  }
}

TEST_P(JpegKernelsAgree, WholeDecodesOfRealPictures) {
  // The game's own art (always built), and photographs where the njam-data package is installed.
  struct Picture {
    std::string path;
    bool jpeg;
  };
  std::vector<Picture> pictures;
  for (const char* art : {"plane-2000", "plane-2001", "plane-2002", "plane-2003", "plane-2004", "plane-2006"}) {
    pictures.push_back({std::string(VELBRIN_BINARY_DIR) + "/generated/art/" + art + ".bmp", false});
  }
  int photos = 0;
  for (const char* photo : {"mainmenu", "win2", "hiscore", "options"}) {
    const std::string path = std::string("/usr/share/games/njam/data/") + photo + ".jpg";
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      std::fclose(f);
      pictures.push_back({path, true});
      ++photos;
    }
  }
  if (photos == 0)
    std::printf("[ note     ] no photographs: the njam-data package is not installed (make deps installs it)\n");
  for (const Picture& picture : pictures) {
    const std::vector<uint8_t> file = velbrin::test::ReadFileBytes(picture.path);
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    ASSERT_TRUE(picture.jpeg ? velbrin::test::LibjpegDecode(file, &rgb, &width, &height)
                             : velbrin::test::ReadBmp24(file, &rgb, &width, &height))
        << picture.path;
    for (int quality : {50, 75, 95}) {
      const std::string label = picture.path + " q" + std::to_string(quality);
      std::string error;
      const std::vector<uint8_t> coded = klpack::EncodeCodedImage(rgb.data(), width, height, quality, &error);
      ASSERT_FALSE(coded.empty()) << label << ": " << error;
      std::vector<uint16_t> expected(static_cast<size_t>(width) * height), got(expected.size());
      {
        ForcedPath portable(KLJpegPath::kPortable);
        ASSERT_EQ(KLDecodeJpeg(coded, expected), 0) << label;
      }
      ForcedPath path(GetParam());
      ASSERT_EQ(KLDecodeJpeg(coded, got), 0) << label;
      ASSERT_EQ(got, expected) << label;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, JpegKernelsAgree, testing::Values(KLJpegPath::kSse2, KLJpegPath::kAvx2),
                         [](const testing::TestParamInfo<KLJpegPath>& param) {
                           return std::string(KLJpegPathName(param.param));
                         });

TEST(JpegKernels, TransformOfDcAlone) {
  // A block of DC alone is its DC term throughout: its bits 5 to 14 as a signed value, moved up
  // by 128, saturated; past +-16383 the term wraps there, as the C form's range table has it.
  struct Case {
    int16_t dc;
    uint8_t sample;
  };
  const Case cases[] = {{0, 128},         {31, 128},         {32, 129},           {-1, 127},     {-32, 127},
                        {-33, 126},       {4064, 255},       {4095, 255},         {-4096, 0},    {-4097, 0},
                        {16383, 255},     {16384, 0},        {-16384, 0},         {-16385, 255}, {INT16_MAX, 127},
                        {INT16_MIN, 128}, {16384 + 4064, 0}, {-16384 - 4096, 255}};
  for (KLJpegPath path : kKLJpegPaths) {
    const KLJpegKernels* kernels = KLJpegKernelsFor(path);
    if (kernels == nullptr) continue;
    for (const Case& c : cases) {
      KLJpegUnitCoefficients unit = {};
      for (auto& block : unit.blocks) block[0] = c.dc;
      KLJpegUnitSamples samples;
      kernels->transformUnit(unit, &samples);
      const std::string all(sizeof samples, static_cast<char>(c.sample));
      EXPECT_EQ(Samples(samples), all) << KLJpegPathName(path) << " dc " << c.dc;
    }
  }
}

TEST(JpegKernels, ForcingAPath) {
  // The portable path runs everywhere, and SSE2 on every x86-64 processor.
  EXPECT_NE(KLJpegKernelsFor(KLJpegPath::kPortable), nullptr);
#if defined(__x86_64__)
  EXPECT_NE(KLJpegKernelsFor(KLJpegPath::kSse2), nullptr);
#else
  EXPECT_EQ(KLJpegKernelsFor(KLJpegPath::kSse2), nullptr);
  EXPECT_EQ(KLJpegKernelsFor(KLJpegPath::kAvx2), nullptr);
#endif
  const KLJpegPath best = KLJpegCurrentKernels().path;
  for (KLJpegPath path : kKLJpegPaths) {
    const bool available = KLJpegKernelsFor(path) != nullptr;
    EXPECT_EQ(KLJpegForcePath(path), available) << KLJpegPathName(path);
    EXPECT_EQ(KLJpegCurrentKernels().path, available ? path : KLJpegPath::kPortable) << KLJpegPathName(path);
    KLJpegForcePath(KLJpegPath::kPortable);
  }
  KLJpegUseBestPath();
  EXPECT_EQ(KLJpegCurrentKernels().path, best);

  for (KLJpegPath path : kKLJpegPaths) {
    KLJpegPath named;
    ASSERT_TRUE(KLJpegPathFromName(KLJpegPathName(path), &named));
    EXPECT_EQ(named, path);
  }
  KLJpegPath untouched = KLJpegPath::kSse2;
  EXPECT_FALSE(KLJpegPathFromName("neon", &untouched));
  EXPECT_FALSE(KLJpegPathFromName("", &untouched));
  EXPECT_EQ(untouched, KLJpegPath::kSse2);
}

}  // namespace
