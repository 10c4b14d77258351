// Blob sets from "aBST" resources: decoding, entering the blobs into the map, drawing them, and
// refusal of malformed resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/blob_set_load.h"
#include "gfx/blob_sets.h"
#include "tests/gfx/image_fixture.h"
#include "tools/klpack/resources.h"

namespace velbrin::test {
namespace {

// A ring of colours with a transparent inside and corners, and an opaque bar.
std::vector<klpack::BlobInput> Blobs() {
  std::vector<klpack::BlobInput> blobs;
  blobs.push_back({5, MakePicture(9, 7, [](int x, int y) {
                     const int d = (x - 4) * (x - 4) + (y - 3) * (y - 3);
                     return Rgba{static_cast<uint8_t>(40 * x), static_cast<uint8_t>(36 * y), 200,
                                 static_cast<uint8_t>(d >= 3 && d <= 12 ? 255 : 0)};
                   })});
  blobs.push_back({6, MakePicture(3, 2, [](int x, int y) {
                     return Rgba{255, static_cast<uint8_t>(100 * x), static_cast<uint8_t>(200 * y), 255};
                   })});
  // A wide blob whose transparent rows need runs split at 255.
  blobs.push_back({7, MakePicture(300, 2, [](int x, int y) {
                     return Rgba{0, 255, 0, static_cast<uint8_t>(y == 0 || x < 280 ? 0 : 255)};
                   })});
  return blobs;
}

std::vector<uint8_t> BlobSetResource(bool compress) {
  std::string error;
  std::vector<uint8_t> resource = klpack::WriteBlobSet(Blobs(), compress, &error);
  EXPECT_FALSE(resource.empty()) << error;
  return resource;
}

class BlobSetTest : public ImageTest {
 protected:
  // Draws the blob at (x, y) over a background and checks every pixel against its picture.
  void ExpectDrawnAsPicture(uint16_t id, const klpack::Picture& picture) {
    const uint16_t background = 0x0841;
    KLPlane* target = MakeTarget(2020, 320, 16, background);
    ASSERT_EQ(KLDrawBlob(id, 2, 3, 0, 256), 0);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint16_t want = picture.transparentAt(x, y) ? background : picture.colourAt(x, y);
        ASSERT_EQ(target->image->row(y + 3)[x + 2], want) << "blob " << id << " at " << x << "," << y;
      }
    }
    KLDrawToScreen();
  }
};

TEST_F(BlobSetTest, LoadEntersBlobsIntoTheMapAndTheyDraw) {
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    // Set 3 at depth 16 and logical width 176 is resource 3 + 1024 + 2048.
    plat::AddResource("aBST", 3075, BlobSetResource(compress));
    KLBlobSet set{};
    ASSERT_EQ(set.load(3), 0);
    EXPECT_EQ(set.setId, 3);
    ASSERT_EQ(set.count, 3);
    const std::vector<klpack::BlobInput> blobs = Blobs();
    for (int i = 0; i < 3; ++i) {
      const KLBlob& blob = set.blobs[i];
      EXPECT_EQ(KLGetBlob(blob.id), &blob);
      EXPECT_EQ(blob.inUse, 1);
      EXPECT_EQ(blob.sharedStorage, 0u);
      EXPECT_EQ(blob.width, blobs[i].picture.width);
      EXPECT_EQ(blob.pixelBytes % 2, 0u);
      EXPECT_EQ(blob.runOffset, blob.hasMask ? blob.pixelBytes : 0u);
      EXPECT_EQ(blob.runs, blob.hasMask ? reinterpret_cast<uint8_t*>(blob.pixels) + blob.pixelBytes : nullptr);
    }
    EXPECT_TRUE(set.blobs[0].hasMask);
    EXPECT_FALSE(set.blobs[1].hasMask);
    ExpectDrawnAsPicture(5, blobs[0].picture);
    ExpectDrawnAsPicture(6, blobs[1].picture);
    ExpectDrawnAsPicture(7, blobs[2].picture);

    set.unload();
    EXPECT_EQ(set.count, 0);
    for (uint16_t id : {5, 6, 7}) EXPECT_EQ(KLGetBlob(id), nullptr);
    plat::ClearAddedResources();
  }
}

TEST_F(BlobSetTest, IdsOutsideTheMapStayOnlyInTheSet) {
  std::string error;
  std::vector<klpack::BlobInput> blobs = Blobs();
  blobs[0].id = 64;      // the map has 64 entries
  blobs[1].id = 0x0805;  // draw-flag bits are no map index
  KLBlobSet set{};
  ASSERT_EQ(KLLoadBlobSet(&set, klpack::WriteBlobSet(blobs, true, &error)), 0);
  EXPECT_EQ(set.count, 3);
  EXPECT_EQ(KLGetBlob(5), nullptr);
  EXPECT_EQ(KLGetBlob(7), &set.blobs[2]);
  set.unload();
}

TEST_F(BlobSetTest, MissingResourceOrId) {
  KLBlobSet set{};
  EXPECT_EQ(set.load(3), kKLNoResource);
  KLSetGraphicsMode(2);  // no "aGML" table: no id
  EXPECT_EQ(set.load(3), -1);
  EXPECT_EQ(set.count, 0);
}

TEST_F(BlobSetTest, OtherDepthsLeaveTheSetEmpty) {
  plat::AddResource("aBST", 3 + 768 + 2048, BlobSetResource(false));
  gKLGraphics.depth = 8;
  KLBlobSet set{};
  EXPECT_EQ(set.load(3), kKLWrongDepth);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.blobs, nullptr);
  EXPECT_EQ(KLGetBlob(5), nullptr);
}

TEST_F(BlobSetTest, RefusesMalformedResourcesAndTouchesNothing) {
  const std::vector<uint8_t> plain = BlobSetResource(false);
  const std::vector<uint8_t> packed = BlobSetResource(true);
  // Offsets in the plain resource: palette at 15, E colours, then the directory.
  const size_t entries = plain[14] ? plain[14] : 256;
  const size_t directory = 15 + 2 * entries;
  const size_t stream = directory + 3 * 12;
  DamagedResources damaged;
  damaged.Add("negative count", plain, [](auto& v) { v[11] = 0x80; });
  damaged.Add("directory past the end", plain, [](auto& v) { v[10] = 200; });
  damaged.Add("palette offset past the end", plain, [](auto& v) {
    v[0] = 0xF0;
    v[1] = 0xFF;
  });
  damaged.Add("index beyond the palette", plain, [&](auto& v) {
    ASSERT_LT(entries, 255u);
    v[stream + (v[directory + 8] | (v[directory + 9] << 8))] = 0xFF;  // blob 5's first pixel
  });
  damaged.Add("run list longer than the stream", plain, [&](auto& v) {
    v[directory + 8] = 0xFF;
    v[directory + 9] = 0x7F;
  });
  damaged.Add("rows that do not add up to the width", plain,
              [&](auto& v) { v[stream] = static_cast<uint8_t>(v[stream] + 1); });
  damaged.Add("fewer pixels than the runs show", plain,
              [&](auto& v) { v[directory + 10] = static_cast<uint8_t>(v[directory + 10] - 1); });
  damaged.Add("opaque blob with fewer pixels than its area", plain, [&](auto& v) { v[directory + 12 + 10] = 5; });
  damaged.Add("zero width", plain, [&](auto& v) {
    v[directory + 2] = 0;
    v[directory + 3] = 0;
  });
  damaged.Add("stated stream shorter than the block's output", packed, [](auto& v) {
    v[2] = 10;
    v[3] = 0;
  });
  damaged.Add("compressed flag on a plain stream", plain, [](auto& v) { v[13] = 1; });
  // A packed stream that states and declares gigabytes: refused before any allocation.
  damaged.Add("block declaring more than its actions make", packed, [&](auto& v) {
    v[2] = v[3] = v[4] = 0;
    v[5] = 0xC0;  // stated stream length 3 GiB
    for (int i = 0; i < 4; ++i) v[stream + 8 + i] = i == 3 ? 0xC0 : 0;
  });
  damaged.AddEveryTruncation(plain);
  damaged.AddEveryTruncation(packed);
  // An occupant of the map that a failed load must leave alone.
  KLBlob occupant{};
  occupant.inUse = 1;
  occupant.sharedStorage = 1;
  ASSERT_EQ(KLSetBlobMapEntry(5, &occupant), 0);
  for (const DamagedResource& c : damaged.list()) {
    KLBlobSet set{};
    EXPECT_EQ(KLLoadBlobSet(&set, c.resource), kKLBadResource) << c.what;
    ASSERT_EQ(set.count, 0) << c.what;
    ASSERT_EQ(set.blobs, nullptr) << c.what;
    ASSERT_EQ(KLGetBlob(5), &occupant) << c.what;
    ASSERT_EQ(KLGetBlob(6), nullptr) << c.what;
  }
  KLSetBlobMapEntry(5, nullptr);
}

}  // namespace
}  // namespace velbrin::test
