// Randomly damaged resources: every loader either succeeds or fails cleanly, and never writes
// outside what it makes (run under AddressSanitizer to catch reads outside the input too).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gfx/blob_set_load.h"
#include "gfx/blob_sets.h"
#include "gfx/decompress.h"
#include "gfx/jpeg.h"
#include "gfx/pln.h"
#include "tests/gfx/image_fixture.h"
#include "tests/gfx/jpeg_test_pictures.h"
#include "tools/klpack/compressor.h"
#include "tools/klpack/jpeg_scan.h"
#include "tools/klpack/resources.h"

namespace velbrin::test {
namespace {

// Feeds damaged copies of valid klpack output to the decompressor, the JPEG decoder and the plane
// and blob set loaders. The two decoders write into buffers with a guard tail that must stay
// unchanged; the two loaders must either fail and leave their object empty or give a result that
// is consistent and usable. Each test seeds its own generator with a constant, so a failing round
// can be repeated.
constexpr int kRounds = 400;

// A copy with a few bytes changed, some bits flipped or its tail cut.
std::vector<uint8_t> Damage(const std::vector<uint8_t>& original, std::mt19937& random) {
  std::vector<uint8_t> v = original;
  // A copy may come out unchanged, since a random byte can equal the old one and two flips can hit
  // the same bit. The tests therefore accept success as well as failure.
  const int kind = static_cast<int>(random() % 3);
  if (kind == 0) {
    for (int i = 0; i < 3; ++i) v[random() % v.size()] = static_cast<uint8_t>(random());
  } else if (kind == 1) {
    for (int i = 0; i < 4; ++i) v[random() % v.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
  } else {
    // The new size runs from 0 to one less than the old, so the cut always removes something and
    // may leave nothing. The input must not be empty, or the modulo divides by zero.
    v.resize(random() % v.size());
  }
  return v;
}

// Transparent and opaque pixels alternate in short, uneven runs: in row 0, x = 0 and 1 are
// transparent, 2 is opaque, 3 and 4 are transparent and 5 is opaque.
klpack::Picture Sprite(int width, int height) {
  return MakePicture(width, height, [](int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 17), static_cast<uint8_t>(y * 23), 90,
                static_cast<uint8_t>((x * x + y) % 7 < 3 ? 0 : 255)};
  });
}

TEST(ImageDamage, DecompressorStaysInsideItsOutput) {
  std::vector<uint8_t> data;
  // Each 40 bytes hold 20 that change slowly and 20 that change at every step, so the block has
  // both repeats and data that repeats little.
  for (int i = 0; i < 3000; ++i) data.push_back(static_cast<uint8_t>((i % 40 < 20) ? i / 9 : i * 31));
  const std::vector<uint8_t> block = klpack::Compress(data);
  std::mt19937 random(11);
  for (int round = 0; round < kRounds; ++round) {
    const std::vector<uint8_t> damaged = Damage(block, random);
    // The 16 guard bytes lie in the same allocation as the output, where AddressSanitizer would
    // not notice a write just past the span.
    std::vector<uint8_t> out(data.size() + 16, 0xA5);
    const int64_t n = KLDecompress(damaged, std::span<uint8_t>(out.data(), data.size()));
    if (n >= 0) {
      ASSERT_LE(n, static_cast<int64_t>(data.size()));
    }
    // Checked after a failure too, as a decoder may write before it finds the damage.
    for (size_t i = data.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0xA5) << round;
  }
}

TEST(ImageDamage, JpegDecoderStaysInsideItsOutput) {
  const std::vector<uint8_t> rgb = PhotoLikePicture(37, 29, 4);
  std::string error;
  const std::vector<uint8_t> coded = klpack::EncodeCodedImage(rgb.data(), 37, 29, 70, &error);
  ASSERT_FALSE(coded.empty()) << error;
  std::mt19937 random(12);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<uint8_t> damaged = Damage(coded, random);
    // A copy cut below four bytes stays as it is and tests an input too short for its header.
    if (damaged.size() >= 4) {  // keep the size, so that the output is exactly the image
      std::copy(coded.begin(), coded.begin() + 4, damaged.begin());
    }
    std::vector<uint16_t> out(37 * 29 + 16, 0xA5A5);
    // The result is ignored because damaged data may still decode; what counts is that nothing
    // past the 37 x 29 = 1073 pixels changes.
    KLDecodeJpeg(damaged, std::span<uint16_t>(out.data(), 37 * 29));
    for (size_t i = 37 * 29; i < out.size(); ++i) ASSERT_EQ(out[i], 0xA5A5) << round;
  }
}

// A separate suite name is needed because GoogleTest does not let TEST and TEST_F share one.
class ImageDamageTest : public ImageTest {};

TEST_F(ImageDamageTest, PlaneLoadsWholeOrNotAtAll) {
  std::string error;
  const std::vector<std::vector<uint8_t>> resources = {
      klpack::WritePlane(Sprite(21, 13), klpack::PlaneEncoding::kPalettised, 0, &error),
      klpack::WritePlane(Sprite(21, 13), klpack::PlaneEncoding::kRaw, 0, &error),
      klpack::WritePlane(Sprite(21, 13), klpack::PlaneEncoding::kJpeg, 60, &error),
  };
  std::mt19937 random(13);
  for (const std::vector<uint8_t>& resource : resources) {
    ASSERT_FALSE(resource.empty()) << error;
    for (int round = 0; round < kRounds; ++round) {
      KLPlane plane{};
      const std::vector<uint8_t> damaged = Damage(resource, random);
      // A failed load must leave no half-made plane, so there is nothing to release before the
      // next round.
      if (KLLoadPlaneFromPLNMemPtr(&plane, damaged) < 0) {
        ASSERT_FALSE(plane.inUse);
        ASSERT_EQ(plane.image, nullptr);
        ASSERT_EQ(plane.mask, nullptr);
        continue;
      }
      // What loaded matches its header.
      ASSERT_EQ(plane.width, static_cast<int16_t>(damaged[10] | (damaged[11] << 8)));
      ASSERT_EQ(plane.image->width() * plane.image->height(), plane.width * plane.height);
      // Bit 0 of byte 14 says whether there is a mask. It is read from the damaged copy, because
      // the damage may have changed the flag itself.
      ASSERT_EQ(plane.mask != nullptr, (damaged[14] & 1) != 0);
      KLReleasePlane(&plane);
    }
  }
}

TEST_F(ImageDamageTest, BlobSetLoadsWholeOrNotAtAll) {
  std::string error;
  const std::vector<klpack::BlobInput> blobs = {{3, Sprite(12, 9)}, {4, Sprite(5, 5)}, {9, Sprite(30, 2)}};
  const std::vector<std::vector<uint8_t>> resources = {klpack::WriteBlobSet(blobs, false, &error),
                                                       klpack::WriteBlobSet(blobs, true, &error)};
  std::mt19937 random(14);
  for (const std::vector<uint8_t>& resource : resources) {
    ASSERT_FALSE(resource.empty()) << error;
    for (int round = 0; round < kRounds; ++round) {
      KLBlobSet set{};
      if (KLLoadBlobSet(&set, Damage(resource, random)) < 0) {
        ASSERT_EQ(set.count, 0);
        ASSERT_EQ(set.blobs, nullptr);
        // This also relies on earlier rounds having unloaded their sets: one entry left behind
        // would fail here.
        for (uint16_t id = 0; id < gKLBlobs.mapLength; ++id) ASSERT_EQ(KLGetBlob(id), nullptr) << id;
        continue;
      }
      // Every blob that loaded can be drawn anywhere, clipped or not.
      MakeTarget(2020, 40, 20, 0);
      for (uint16_t i = 0; i < set.count; ++i) {
        ASSERT_TRUE(KLValidateBlobRuns(&set.blobs[i]));
        // Damage can change an id to one beyond the map, and such a blob can't be drawn by id.
        if (set.blobs[i].id < gKLBlobs.mapLength) {
          // On the 40 x 20 target, x = -3 cuts the left edge; x = 30, y = -2 cuts the top, and the
          // right edge of blobs wider than 10.
          KLDrawBlob(set.blobs[i].id, -3, 5, 0, 256);
          KLDrawBlob(set.blobs[i].id, 30, -2, 0, 128);
        }
      }
      KLDrawToScreen();
      set.unload();
    }
  }
}

}  // namespace
}  // namespace velbrin::test
