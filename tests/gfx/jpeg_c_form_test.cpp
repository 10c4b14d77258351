// The decoder against the IJG library's C form of the fast integer transform (libjpeg-turbo,
// its SIMD off) where 16-bit terms leave the range of the vector products: hard-edged pictures
// of our own making at every quality and at sizes on and off the 16-pixel units, crops of
// photographs at the lowest qualities, and crafted scans of extreme coefficients; and the
// transform itself on hostile blocks. Every path of the decoder is checked.
#include <gtest/gtest.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "gfx/jpeg.h"
#include "gfx/jpeg_kernels.h"
#include "gfx/jpeg_tables.h"
#include "tests/gfx/jpeg_scan_writer.h"
#include "tests/gfx/jpeg_test_pictures.h"
#include "tools/klpack/jpeg_scan.h"

// The library's own C transform (exported, not in its installed headers).
extern "C" void jpeg_idct_ifast(j_decompress_ptr info, jpeg_component_info* component, JCOEFPTR coefficients,
                                JSAMPARRAY rows, JDIMENSION column);

namespace {

using velbrin::test::HardEdges;

uint16_t Pack(const uint8_t* p) {
  return static_cast<uint16_t>(((p[0] & 0xF8) << 8) | ((p[1] & 0xFC) << 3) | (p[2] >> 3));
}

std::vector<KLJpegPath> Paths() {
  std::vector<KLJpegPath> paths;
  for (KLJpegPath path : kKLJpegPaths) {
    if (KLJpegKernelsFor(path) != nullptr) paths.push_back(path);
  }
  return paths;
}

// The mismatches of a set of cases, the first few of them told.
class Mismatches {
 public:
  void add(const std::string& what) {
    if (++count_ <= 12) told_ += "  " + what + "\n";
  }
  int count() const { return count_; }
  std::string told() const { return told_ + (count_ > 12 ? "  ...\n" : ""); }

 private:
  int count_ = 0;
  std::string told_;
};

// Decodes `file` with libjpeg and its bare scan with our decoder on every path; adds a mismatch
// for every path whose pixels differ.
void CompareFile(const std::vector<uint8_t>& file, const std::vector<uint8_t>& scan, int width, int height, int quality,
                 const std::string& label, Mismatches* mismatches) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (!velbrin::test::LibjpegDecode(file, &rgb, &w, &h) || w != width || h != height) {
    return mismatches->add(label + ": libjpeg does not decode it");
  }
  std::vector<uint8_t> coded = {static_cast<uint8_t>(width),   static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height),  static_cast<uint8_t>(height >> 8),
                                static_cast<uint8_t>(quality), 0};
  coded.insert(coded.end(), scan.begin(), scan.end());
  for (KLJpegPath path : Paths()) {
    KLJpegForcePath(path);
    std::vector<uint16_t> ours(static_cast<size_t>(width) * height);
    const KLStatus status = KLDecodeJpeg(coded, ours);
    KLJpegUseBestPath();
    if (status != 0) {
      mismatches->add(label + " " + KLJpegPathName(path) + ": does not decode");
      continue;
    }
    int wrong = 0;
    for (size_t i = 0; i < ours.size(); ++i) wrong += ours[i] != Pack(&rgb[i * 3]);
    if (wrong != 0) {
      mismatches->add(label + " " + KLJpegPathName(path) + ": " + std::to_string(wrong) + " of " +
                      std::to_string(ours.size()) + " pixels differ");
    }
  }
}

// A picture encoded by klpack at a quality, compared.
void ComparePicture(const std::vector<uint8_t>& rgb, int width, int height, int quality, const std::string& label,
                    Mismatches* mismatches) {
  const std::vector<uint8_t> file = klpack::EncodeJpegFile(rgb.data(), width, height, quality);
  std::vector<uint8_t> scan;
  int w = 0, h = 0;
  std::string error;
  if (file.empty() || !klpack::ExtractScan(file, &scan, &w, &h, &error)) {
    return mismatches->add(label + ": cannot be encoded " + error);
  }
  CompareFile(file, scan, width, height, quality, label, mismatches);
}

TEST(JpegCForm, HardEdgedPicturesAtEveryQuality) {
  // Black and white at full scale: the cases whose terms leave the vector products' range at
  // ordinary qualities (a checkerboard of 4-pixel squares at q75, text at q25 to q100).
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{48, 32}, {37, 29}, {8, 8}};
  const HardEdges kinds[] = {HardEdges::kChecker, HardEdges::kRows, HardEdges::kColumns, HardEdges::kTextOnWhite,
                             HardEdges::kTextOnBlack};
  Mismatches mismatches;
  int cases = 0;
  for (const Size& size : sizes) {
    for (HardEdges kind : kinds) {
      const bool text = kind == HardEdges::kTextOnWhite || kind == HardEdges::kTextOnBlack;
      for (int period = 1; period <= (text ? 2 : 8); ++period) {
        const std::vector<uint8_t> rgb = velbrin::test::HardEdgedPicture(kind, period, size.width, size.height);
        for (int quality = 1; quality <= 100; ++quality) {
          const std::string label = std::string(velbrin::test::HardEdgesName(kind)) + " " + std::to_string(period) +
                                    " at " + std::to_string(size.width) + "x" + std::to_string(size.height) + " q" +
                                    std::to_string(quality);
          ComparePicture(rgb, size.width, size.height, quality, label, &mismatches);
          ++cases;
        }
      }
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << "of " << cases << " pictures:\n" << mismatches.told();
}

TEST(JpegCForm, TextAtItsOwnSize) {
  // Bitmap text as the game's screens hold it, a whole screen of it, on and off the units.
  Mismatches mismatches;
  for (HardEdges kind : {HardEdges::kTextOnWhite, HardEdges::kTextOnBlack}) {
    for (const auto& [width, height] : {std::pair{176, 220}, std::pair{171, 203}}) {
      const std::vector<uint8_t> rgb = velbrin::test::HardEdgedPicture(kind, 1, width, height);
      for (int quality : {1, 5, 10, 25, 50, 75, 90, 100}) {
        ComparePicture(rgb, width, height, quality,
                       std::string(velbrin::test::HardEdgesName(kind)) + " " + std::to_string(width) + "x" +
                           std::to_string(height) + " q" + std::to_string(quality),
                       &mismatches);
      }
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.told();
}

TEST(JpegCForm, PhotographCropsAtTheLowestQualities) {
  // Real photographs where the njam-data package is installed, and a photograph-like picture.
  struct Source {
    std::string name;
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
  };
  std::vector<Source> sources;
  for (const char* photo : {"mainmenu", "stats", "enter-ip", "netsend", "gameover", "win2", "hiscore", "options"}) {
    Source source{photo};
    const std::vector<uint8_t> file =
        velbrin::test::ReadFileBytes(std::string("/usr/share/games/njam/data/") + photo + ".jpg");
    if (!file.empty() && velbrin::test::LibjpegDecode(file, &source.rgb, &source.width, &source.height)) {
      sources.push_back(std::move(source));
    }
  }
  if (sources.empty()) {
    std::printf("[ note     ] no photographs: the njam-data package is not installed (make deps installs it)\n");
  }
  sources.push_back({"photo-like", velbrin::test::PhotoLikePicture(160, 120, 5), 160, 120});
  Mismatches mismatches;
  for (const Source& source : sources) {
    for (int quality = 1; quality <= 5; ++quality) {
      ComparePicture(source.rgb, source.width, source.height, quality, source.name + " q" + std::to_string(quality),
                     &mismatches);
    }
    // Crops of 96 x 80 and of 61 x 45 from four places.
    for (int place = 0; place < 4; ++place) {
      for (const auto& [w, h] : {std::pair{96, 80}, std::pair{61, 45}}) {
        const int x0 = (source.width - w) * (place % 2) / 2 + (place / 2) * 7;
        const int y0 = (source.height - h) * (place / 2) / 2 + (place % 2) * 5;
        const std::vector<uint8_t> crop = velbrin::test::Crop(source.rgb, source.width, x0, y0, w, h);
        for (int quality = 1; quality <= 5; ++quality) {
          ComparePicture(crop, w, h, quality,
                         source.name + " crop " + std::to_string(w) + "x" + std::to_string(h) + "+" +
                             std::to_string(x0) + "+" + std::to_string(y0) + " q" + std::to_string(quality),
                         &mismatches);
        }
      }
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.told();
}

// A scan of crafted blocks: DC differences of up to 11 bits that drive the predictor past the
// ends of 16 bits, AC coefficients of up to 10 bits (the most the tables code) anywhere, dense
// or sparse.
std::vector<uint8_t> CraftedScan(int units, uint32_t seed) {
  std::mt19937 random(seed);
  velbrin::test::ScanWriter scan;
  auto value = [&](int v) {  // the category and extra bits of a coefficient
    const int magnitude = std::abs(v);
    int size = 0;
    while ((1 << size) <= magnitude) ++size;
    return std::pair{size, v >= 0 ? v : v + (1 << size) - 1};
  };
  auto coefficient = [&]() {
    switch (random() % 4) {
      case 0: return static_cast<int>(random() % 2 ? 1023 : -1023);
      case 1: return static_cast<int>(random() % 2047) - 1023;
      case 2: return static_cast<int>(random() % 64) - 32;
      default: return static_cast<int>(random() % 2 ? 1 + random() % 8 : -1 - static_cast<int>(random() % 8));
    }
  };
  for (int u = 0; u < units; ++u) {
    for (int b = 0; b < 6; ++b) {
      const bool chroma = b >= 4;
      int dc =
          random() % 3 == 0 ? static_cast<int>(random() % 2 ? 2047 : -2047) : static_cast<int>(random() % 601) - 300;
      if (random() % 5 == 0) dc = 0;
      const auto [dcSize, dcBits] = value(dc);
      scan.symbol(chroma ? kKLJpegDcChrominance : kKLJpegDcLuminance, dcSize);
      scan.bits(static_cast<uint32_t>(dcBits), dcSize);
      const KLJpegHuffmanCodes& ac = chroma ? kKLJpegAcChrominance : kKLJpegAcLuminance;
      const int density = static_cast<int>(random() % 4);  // 0: DC alone, 3: every position
      int k = 1;
      while (density != 0 && k < 64) {
        int run = density == 3 ? 0 : static_cast<int>(random() % (density == 1 ? 20 : 4));
        if (k + run > 63) break;
        while (run >= 16) {
          scan.symbol(ac, 0xF0);
          run -= 16;
          k += 16;
        }
        const int v = coefficient();
        if (v == 0) continue;
        const auto [size, bits] = value(v);
        scan.symbol(ac, (run << 4) | size);
        scan.bits(static_cast<uint32_t>(bits), size);
        k += run + 1;
      }
      if (k < 64) scan.symbol(ac, 0x00);
    }
  }
  return scan.finish();
}

TEST(JpegCForm, CraftedScansOfExtremeCoefficients) {
  Mismatches mismatches;
  for (int quality : {1, 2, 3, 10, 25, 50, 75, 95, 100}) {
    for (const auto& [width, height] : {std::pair{64, 48}, std::pair{45, 35}}) {
      const int units = ((width + 15) / 16) * ((height + 15) / 16);
      const std::vector<uint8_t> scan = CraftedScan(units, static_cast<uint32_t>(quality * 1000 + width));
      const std::vector<uint8_t> file = velbrin::test::JfifAroundScan(scan, width, height, quality);
      CompareFile(file, scan, width, height, quality,
                  "crafted " + std::to_string(width) + "x" + std::to_string(height) + " q" + std::to_string(quality),
                  &mismatches);
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.told();
}

// The C form's transform of dequantised blocks (multipliers of 1), through a decoder that has
// its sample range table: the library's own, after the start of a small decode.
class CFormTransform {
 public:
  CFormTransform() {
    const std::vector<uint8_t> grey(16 * 16 * 3, 128);
    file_ = klpack::EncodeJpegFile(grey.data(), 16, 16, 75);
    info_.err = jpeg_std_error(&errors_);
    jpeg_create_decompress(&info_);
    jpeg_mem_src(&info_, file_.data(), static_cast<unsigned long>(file_.size()));
    jpeg_read_header(&info_, TRUE);
    jpeg_start_decompress(&info_);
    std::fill(std::begin(ones_), std::end(ones_), short{1});
    component_.dct_table = ones_;
  }
  ~CFormTransform() {
    jpeg_abort_decompress(&info_);
    jpeg_destroy_decompress(&info_);
  }
  CFormTransform(const CFormTransform&) = delete;
  CFormTransform& operator=(const CFormTransform&) = delete;

  void transform(const int16_t coefficients[64], uint8_t* out, int stride) {
    JCOEF block[64];
    std::copy(coefficients, coefficients + 64, block);
    JSAMPROW rows[8];
    for (int y = 0; y < 8; ++y) rows[y] = out + y * stride;
    jpeg_idct_ifast(&info_, &component_, block, rows, 0);
  }

 private:
  std::vector<uint8_t> file_;
  jpeg_decompress_struct info_{};
  jpeg_error_mgr errors_{};
  jpeg_component_info component_{};
  short ones_[64];  // the multipliers of the fast transform are 16-bit for 8-bit samples
};

std::vector<std::vector<int16_t>> HostileBlocks() {
  std::vector<std::vector<int16_t>> blocks;
  std::mt19937 random(23);
  std::uniform_int_distribution<int> full(INT16_MIN, INT16_MAX);
  std::uniform_int_distribution<int> position(0, 63);
  const int16_t edges[] = {INT16_MIN, -16385, -16384, -8193, -8192, -4097, -4096, -1,       0,
                           1,         4095,   4096,   8191,  8192,  16383, 16384, INT16_MAX};
  for (int i = 0; i < 300; ++i) {  // anywhere in 16 bits
    std::vector<int16_t> block(64);
    for (int16_t& c : block) c = static_cast<int16_t>(full(random));
    blocks.push_back(block);
  }
  for (int i = 0; i < 300; ++i) {  // the edges of the ranges only
    std::vector<int16_t> block(64);
    for (int16_t& c : block) c = edges[random() % std::size(edges)];
    blocks.push_back(block);
  }
  for (int16_t v : edges) {  // one term alone at each position
    for (int p = 0; p < 64; ++p) {
      std::vector<int16_t> block(64, 0);
      block[p] = v;
      blocks.push_back(block);
    }
  }
  for (int i = 0; i < 2000; ++i) {  // a few terms near the vector products' limit
    std::vector<int16_t> block(64, 0);
    const int spread = 1 << (9 + i % 6);
    for (int k = 0; k < 1 + i % 12; ++k) {
      block[position(random)] = static_cast<int16_t>(static_cast<int>(random() % (2 * spread)) - spread);
    }
    blocks.push_back(block);
  }
  return blocks;
}

TEST(JpegCForm, TransformOfHostileBlocksOnEveryPath) {
  CFormTransform reference;
  const std::vector<std::vector<int16_t>> blocks = HostileBlocks();
  Mismatches mismatches;
  for (KLJpegPath path : Paths()) {
    const KLJpegKernels& kernels = *KLJpegKernelsFor(path);
    // Six blocks a unit, taken in a rotating order, so that blocks of every kind meet in pairs.
    for (size_t first = 0; first < blocks.size(); first += 5) {
      KLJpegUnitCoefficients unit;
      for (int b = 0; b < 6; ++b) {
        std::memcpy(unit.blocks[b], blocks[(first + static_cast<size_t>(b) * 7) % blocks.size()].data(), 128);
      }
      KLJpegUnitSamples samples;
      kernels.transformUnit(unit, &samples);
      for (int b = 0; b < 6; ++b) {
        uint8_t expected[64];
        reference.transform(unit.blocks[b], expected, 8);
        const uint8_t* got = b < 4 ? samples.luma + (b >> 1) * 8 * 16 + (b & 1) * 8 : b == 4 ? samples.cb : samples.cr;
        const int stride = b < 4 ? 16 : 8;
        int wrong = 0;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) wrong += got[y * stride + x] != expected[y * 8 + x];
        }
        if (wrong != 0) {
          mismatches.add(std::string(KLJpegPathName(path)) + " block " +
                         std::to_string((first + static_cast<size_t>(b) * 7) % blocks.size()) + ": " +
                         std::to_string(wrong) + " samples differ");
        }
      }
    }
  }
  EXPECT_EQ(mismatches.count(), 0) << mismatches.told();
}

}  // namespace
