// Blobs: the run-list encoder, storage sizes, clipping, blending, the map and the hit test.
#include "gfx/blobs.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/blob_sets.h"
#include "gfx/pixels.h"
#include "tests/gfx/gfx_fixture.h"

namespace velbrin::test {
namespace {

// Most tests cut their blobs from the plane with this id, while drawing targets are made as 2001,
// so source and target never share an id.
constexpr uint16_t kSheet = 2002;

// Tests spell a sheet as text, cut blobs from it and compare target pixels with the characters, so
// a wrong pixel names the source column it came from.
class BlobTest : public GfxTest {
 protected:
  // A masked plane whose rows are described by strings: '.' transparent, any other opaque
  // (the pixel value is the character).
  void MakeSheet(const std::vector<std::string>& rows) {
    // The first row sets the width for all rows, so the list must not be empty and no later row
    // may be shorter.
    const auto width = static_cast<int16_t>(rows[0].size());
    // A failed ASSERT here returns only from this helper; the calling test carries on.
    ASSERT_EQ(KLCreatePlane(kSheet, width, static_cast<int16_t>(rows.size()), true), 0);
    KLPlane* plane = KLGetPlane(kSheet);
    for (size_t y = 0; y < rows.size(); ++y) {
      for (int x = 0; x < width; ++x) {
        const char c = rows[y][static_cast<size_t>(x)];
        // Transparent pixels also get their '.' value in the image, so a renderer that ignored the
        // mask would leave a visible '.' in the target.
        plane->image->row(static_cast<int>(y))[x] = static_cast<unsigned char>(c);
        plane->mask->row(static_cast<int>(y))[x] = c == '.' ? 0xFFFF : 0;
      }
    }
  }
  // The id must name an active blob with a run list, as the pointer is used unchecked. Callers
  // therefore assert the creation result first.
  std::vector<uint8_t> Runs(int id) {
    const KLBlob* blob = KLGetBlob(static_cast<uint16_t>(id));
    return std::vector<uint8_t>(blob->runs, blob->runs + blob->runBytes);
  }
};

TEST_F(BlobTest, RunListEncodings) {
  // A transparent row, then an opaque one after it, then an opaque one after an opaque end.
  MakeSheet({std::string(16, '.'), std::string(16, 'a'), std::string(16, 'b')});
  const int id = KLCreateBlobFromPlane(kSheet, 0, 0, 16, 3);
  ASSERT_EQ(id, 0);
  // The bytes alternate strictly between transparent and opaque counts across row ends: 16, 0 is
  // row 0; 0, 16 is row 1; 0, 16 is row 2; a last 0 closes the list. A zero keeps the alternation
  // where two runs of the same kind meet.
  EXPECT_EQ(Runs(id), (std::vector<uint8_t>{16, 0, 0, 16, 0, 16, 0}));
  const KLBlob* blob = KLGetBlob(0);
  // Only opaque pixels are stored: two rows of 16 at 2 bytes each make 64. That is why pixels[0]
  // is already the 'a' of row 1. The runs follow directly at offset 64.
  EXPECT_EQ(blob->pixelBytes, 64u);
  EXPECT_EQ(blob->runOffset, 64u);
  EXPECT_EQ(blob->pixels[0], 'a');
  EXPECT_EQ(blob->pixels[16], 'b');
  EXPECT_TRUE(KLValidateBlobRuns(blob));
  uint32_t pixels = 0, runs = 0;
  // The size calculation must agree with what creation really stored, here 64 pixel bytes and 7
  // run bytes.
  ASSERT_EQ(KLCalculateBlobStorage8BPP(kSheet, 0, 0, 16, 3, &pixels, &runs), 0);
  EXPECT_EQ(pixels, 64u);
  EXPECT_EQ(runs, 7u);
}

TEST_F(BlobTest, LongOpaqueRowSplitsAt255) {
  MakeSheet({std::string(300, 'x')});
  const int id = KLCreateBlobFromPlane(kSheet, 0, 0, 300, 1);
  ASSERT_GE(id, 0);
  // A count is one byte, so 300 is written as 255 and 45, with a transparent run of 0 between them
  // to keep the alternation.
  EXPECT_EQ(Runs(id), (std::vector<uint8_t>{0, 255, 0, 45, 0}));
  EXPECT_TRUE(KLValidateBlobRuns(KLGetBlob(static_cast<uint16_t>(id))));
}

TEST_F(BlobTest, CircleFrameRowsAreLeftOpaqueRight) {
  MakeSheet({"..xx..", ".xxxx.", "xxxxxx"});
  const int id = KLCreateBlobFromPlane(kSheet, 0, 0, 6, 3);
  ASSERT_GE(id, 0);
  // Row 1: 2, 2, 2, 0. Row 2 begins with the 0 of row 1's end read as its first run.
  EXPECT_EQ(Runs(id), (std::vector<uint8_t>{2, 2, 2, 0, 1, 4, 1, 0, 0, 6, 0}));
  uint32_t pixels = 0, runs = 0;
  ASSERT_EQ(KLCalculateBlobStorage8BPP(kSheet, 0, 0, 6, 3, &pixels, &runs), 0);
  // 2 + 4 + 6 opaque pixels at 2 bytes each give 24; the rows take 4, 4 and 3 run bytes, giving
  // 11.
  EXPECT_EQ(pixels, 24u);
  EXPECT_EQ(runs, 11u);
}

TEST_F(BlobTest, CreationRefusesBadRectanglesAndMissingPlanes) {
  MakeSheet({"xxxx", "xxxx"});
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, -1, 0, 2, 2), kKLFailed);
  // Columns 3 and 4 are asked of a plane 4 wide; the next case does the same with rows 1 and 2 of
  // 2. A rectangle that sticks out is refused, not trimmed.
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, 3, 0, 2, 2), kKLFailed);
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, 0, 1, 2, 2), kKLFailed);
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 0, 2), kKLFailed);
  EXPECT_EQ(KLCreateBlobFromPlane(2005, 0, 0, 1, 1), kKLFailed);
  EXPECT_EQ(KLCalculateBlobStorage8BPP(2005, 0, 0, 1, 1, nullptr, nullptr), kKLFailed);
  EXPECT_EQ(KLFindInactiveBlob(), 0);  // nothing was taken
  gKLGraphics.depth = 8;
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 1, 1), kKLWrongDepth);
  // No blob 0 exists here, yet the answer is the depth error, so the depth is tested before the
  // id.
  EXPECT_EQ(KLDrawBlob(0, 0, 0, 0, 256), kKLWrongDepth);
  gKLGraphics.depth = 16;
}

TEST_F(BlobTest, FindInactiveBlobAfterAtomFramesAndWhenFull) {
  MakeSheet({std::string(16, 'x')});
  // Each creation takes the lowest free id, so the ids come out as 0, 1, 2 and so on.
  for (int i = 0; i < 48; ++i) ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 16, 1), i);
  // Blobs own their pixels: deleting the plane leaves them intact.
  ASSERT_EQ(KLDeletePlane(kSheet), 0);
  EXPECT_EQ(KLFindInactiveBlob(), 48);
  EXPECT_EQ(KLGetBlob(47)->pixels[15], 'x');
  MakeSheet({std::string(16, 'x')});
  for (int i = 48; i < 64; ++i) ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 16, 1), i);
  // Ids 0 to 63 are now all in use, and creation fails until one is deleted.
  EXPECT_EQ(KLFindInactiveBlob(), -1);
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 16, 1), kKLFailed);
  EXPECT_EQ(KLDeleteBlob(20), 0);
  EXPECT_EQ(KLFindInactiveBlob(), 20);
  // The freed entry is reused, and the width of 4 shows that nothing of the old 16-wide blob
  // remains.
  EXPECT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 4, 1), 20);
  EXPECT_EQ(KLGetBlob(20)->width, 4);
}

TEST_F(BlobTest, DeletingAnEmptyEntryFails) {
  EXPECT_EQ(KLDeleteBlob(5), kKLNoSuchBlob);
  EXPECT_EQ(KLDeleteBlob(2000), kKLNoSuchBlob);  // outside the map
}

TEST_F(BlobTest, ClippingAtTheLeftAndRightEdges) {
  MakeSheet({"abcdefgh"});
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 8, 1), 0);
  KLPlane* target = MakeTarget(2001, 10, 1, 0);
  // At x = -4 the columns 0 to 3 fall outside, so 'e' to 'h' land on 0 to 3 and column 4 keeps the
  // background.
  EXPECT_EQ(KLDrawBlob(0, -4, 0, 0, 256), 0);
  const uint16_t* row = target->image->row(0);
  EXPECT_EQ(row[0], 'e');
  EXPECT_EQ(row[3], 'h');
  EXPECT_EQ(row[4], 0);
  target->image->fill(0);
  // x = 10 is the first column past the target. Drawing nothing still counts as success.
  EXPECT_EQ(KLDrawBlob(0, 10, 0, 0, 256), 0);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(row[x], 0);
  KLRect source = {0, 0, 8, 1};
  int16_t x = 10, y = 0;
  // The result is 0 when nothing is left to draw, 1 when part was cut and 2 when the blob fits
  // whole.
  EXPECT_EQ(KLClipBlob(target, &source, &x, &y), 0);
  x = -4;
  // The rectangle and position are changed in place: 4 columns are cut, so source.x goes from 0 to
  // 4, the width from 8 to 4 and x from -4 to 0. The rectangle must be set again before the next
  // call.
  EXPECT_EQ(KLClipBlob(target, &source, &x, &y), 1);
  EXPECT_EQ(source.x, 4);
  EXPECT_EQ(source.w, 4);
  EXPECT_EQ(x, 0);
  source = {0, 0, 8, 1};
  x = 1;
  EXPECT_EQ(KLClipBlob(target, &source, &x, &y), 2);
}

TEST_F(BlobTest, ClipRectangleAndUnclippedDrawingStayInsideThePlane) {
  MakeSheet({"abcd", "efgh"});
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 4, 2), 0);
  KLPlane* target = MakeTarget(2001, 6, 2, 0);
  KLClipBlobsToRectangle(2, 0, 2, 2);
  // The blob covers columns 1 to 4 but the rectangle admits only 2 and 3, so 'a' and 'd' are cut
  // from the first row.
  ASSERT_EQ(KLDrawBlob(0, 1, 0, 0, 256), 0);
  EXPECT_EQ(target->image->row(0)[1], 0);
  EXPECT_EQ(target->image->row(0)[2], 'b');
  EXPECT_EQ(target->image->row(1)[3], 'g');
  EXPECT_EQ(target->image->row(0)[4], 0);
  // Neither mode 0 nor the no-clip flag lets a blob write past the plane's edge.
  KLUnclipBlobs();
  target->image->fill(0);
  ASSERT_EQ(KLDrawBlob(0, 4, 1, 0, 256), 0);
  EXPECT_EQ(target->image->row(1)[4], 'a');
  EXPECT_EQ(target->image->row(1)[5], 'b');
  KLClipBlobsToPlane();
  // A list entry is three values: the id with its flags in the same word, then x and y. At (-2,
  // -1) the source pixel in column 2 of row 1, 'g', lands on the target's corner.
  const int16_t list[] = {static_cast<int16_t>(0 | kKLBlobNoClip), -2, -1};
  ASSERT_EQ(KLDrawBlobs(1, list), 0);
  EXPECT_EQ(target->image->row(0)[0], 'g');
}

TEST_F(BlobTest, AlphaAndAdditiveBlending) {
  // Weights run from 0 to 256 and each channel is rounded down: 31 * 128 / 256 gives 15 and 63 *
  // 128 / 256 gives 31.
  EXPECT_EQ(KLBlendPixel565(0, 0xFFFF, 128, false), (15 << 11) | (31 << 5) | 15);
  EXPECT_EQ(KLBlendPixel565(0x1234, 0xFFFF, 0, false), 0x1234);
  EXPECT_EQ(KLBlendPixel565(0x1234, 0xABCD, 256, false), 0xABCD);
  const uint16_t dest = (20 << 11) | (10 << 5) | 5;
  // Channels add separately and stop at their maximum: red 20 + 31 is held at 31 and does not
  // carry over, while green and blue stay as they were.
  EXPECT_EQ(KLBlendPixel565(dest, 31 << 11, 256, true), (31 << 11) | (10 << 5) | 5);
  EXPECT_EQ(KLBlendPixel565(0xFFFF, 0xFFFF, 256, true), 0xFFFF);

  // Through the renderer: half of a (31, 21, 9) blob over black, then a red additive blob.
  ASSERT_EQ(KLCreatePlane(kSheet, 2, 1, false), 0);
  KLGetPlane(kSheet)->image->fill((31 << 11) | (21 << 5) | 9);
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 2, 1), 0);
  KLPlane* target = MakeTarget(2001, 2, 1, 0);
  ASSERT_EQ(KLDrawBlob(0, 0, 0, 0, 128), 0);
  // Half of 31, 21 and 9 rounds down to 15, 10 and 4.
  EXPECT_EQ(target->image->row(0)[1], (15 << 11) | (10 << 5) | 4);
  KLGetPlane(kSheet)->image->fill(31 << 11);
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 2, 1), 1);
  target->image->fill(dest);
  const int16_t list[] = {static_cast<int16_t>(1 | kKLBlobAdditive), 0, 0};
  ASSERT_EQ(KLDrawBlobs(1, list), 0);
  EXPECT_EQ(target->image->row(0)[0], (31 << 11) | (10 << 5) | 5);
}

TEST_F(BlobTest, MirroringAndDestinationMask) {
  MakeSheet({"ab.", "cde"});
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 3, 2), 0);
  KLPlane* target = MakeTarget(2001, 3, 2, 0, true);
  // Both flags together send source (x, y) to (2 - x, 1 - y), so 'a' ends at (2, 1) and the
  // transparent pixel at (0, 1).
  ASSERT_EQ(KLDrawBlob(0, 0, 0, kKLBlobMirrorHorizontal | kKLBlobMirrorVertical, 256), 0);
  EXPECT_EQ(target->image->row(0)[0], 'e');
  EXPECT_EQ(target->image->row(0)[2], 'c');
  EXPECT_EQ(target->image->row(1)[0], 0);  // the transparent corner
  EXPECT_EQ(target->image->row(1)[2], 'a');
  // A drawn pixel sets the target's mask to 0, opaque; a skipped one leaves it at 0xFFFF.
  EXPECT_EQ(target->mask->row(1)[0], 0xFFFF);
  EXPECT_EQ(target->mask->row(1)[1], 0);
  // The straight-copy path marks the mask the same way.
  target->image->fill(0);
  target->mask->fill(0xFFFF);
  ASSERT_EQ(KLDrawBlob(0, 0, 0, 0, 256), 0);
  EXPECT_EQ(target->image->row(0)[1], 'b');
  EXPECT_EQ(target->image->row(0)[2], 0);
  EXPECT_EQ(target->mask->row(0)[2], 0xFFFF);
  EXPECT_EQ(target->mask->row(1)[2], 0);
}

TEST_F(BlobTest, PartlyClippedMaskedBlobKeepsPixelsInStep) {
  MakeSheet({"ab..c", ".d.ef", "ghijk"});
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 5, 3), 0);
  KLPlane* target = MakeTarget(2001, 3, 2, '-');
  // Stored pixels have no gaps, so clipped ones must still be stepped over: 'a', 'b' and 'c' of
  // the hidden row and 'd' left of the edge all come before 'e'. Losing count would shift every
  // later pixel.
  ASSERT_EQ(KLDrawBlob(0, -2, -1, 0, 256), 0);
  // Source rows 1 and 2, columns 2 to 4.
  EXPECT_EQ(target->image->row(0)[0], '-');
  EXPECT_EQ(target->image->row(0)[1], 'e');
  EXPECT_EQ(target->image->row(0)[2], 'f');
  EXPECT_EQ(target->image->row(1)[0], 'i');
  EXPECT_EQ(target->image->row(1)[2], 'k');
}

TEST_F(BlobTest, DrawBlobsStopsAtAnIdOutsideTheMap) {
  MakeSheet({"a"});
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 1, 1), 0);
  KLPlane* target = MakeTarget(2001, 3, 1, 0);
  // The second entry's id, 64, is one past the map. The first blob is already drawn and stays, and
  // the third is never reached.
  const int16_t list[] = {0, 0, 0, 64, 1, 0, 0, 2, 0};
  EXPECT_EQ(KLDrawBlobs(3, list), kKLFailed);
  EXPECT_EQ(target->image->row(0)[0], 'a');
  EXPECT_EQ(target->image->row(0)[2], 0);
  EXPECT_EQ(KLDrawBlobs(0, list), 0);
  EXPECT_EQ(KLDrawBlob(64, 0, 0, 0, 256), kKLFailed);
  EXPECT_EQ(KLDrawBlob(5, 0, 0, 0, 256), kKLFailed);
}

TEST_F(BlobTest, HitTestAtRunBoundaries) {
  MakeSheet({"...xx.", "xx...."});
  ASSERT_EQ(KLCreateBlobFromPlane(kSheet, 0, 0, 6, 2), 0);
  struct Case {
    int16_t x, y;
    int hit;
  } cases[] = {{102, 50, 0}, {103, 50, 1}, {104, 50, 1}, {105, 50, 0}, {100, 51, 1},
               {101, 51, 1}, {102, 51, 0}, {106, 50, 0}, {103, 52, 0}, {99, 51, 0}};
  // The point is tested relative to the blob's position: (103, 50) is column 3 of row 0, the first
  // opaque one. The last three cases lie just right of, below and left of the blob.
  for (const Case& c : cases) EXPECT_EQ(KLCheckForPointInBlob(0, 100, 50, c.x, c.y), c.hit) << c.x << "," << c.y;
  EXPECT_EQ(KLCheckForPointInBlob(1, 100, 50, 103, 50), 0);  // inactive
  ASSERT_EQ(KLCreatePlane(2003, 2, 2, false), 0);
  ASSERT_EQ(KLCreateBlobFromPlane(2003, 0, 0, 2, 2), 1);
  EXPECT_EQ(KLCheckForPointInBlob(1, 0, 0, 1, 1), 1);  // no run list: every pixel counts
}

TEST_F(BlobTest, ValidatorRejectsListsThatDoNotRead) {
  uint8_t runs[] = {2, 3, 0};
  uint16_t pixels[3] = {};
  KLBlob blob = {};
  blob.inUse = 1;
  blob.width = 5;
  blob.height = 1;
  blob.hasMask = 1;
  blob.pixels = pixels;
  blob.runs = runs;
  blob.pixelBytes = 6;
  blob.runBytes = 3;
  blob.sharedStorage = 1;
  // 2 + 3 fills the width of 5, the 3 opaque pixels match the 6 stored bytes, and the final 0
  // closes the list.
  EXPECT_TRUE(KLValidateBlobRuns(&blob));
  blob.height = 2;  // the list ends inside row 2
  EXPECT_FALSE(KLValidateBlobRuns(&blob));
  blob.height = 1;
  runs[1] = 4;  // overshoots the width
  EXPECT_FALSE(KLValidateBlobRuns(&blob));
  // 1 + 4 fits the width again, so only the pixel count can fail: 4 pixels need 8 bytes and 6 are
  // stored.
  runs[0] = 1;  // more opaque pixels than stored
  EXPECT_FALSE(KLValidateBlobRuns(&blob));
}

TEST_F(BlobTest, BlobSetSlots) {
  auto* a = new KLBlobSet{7, 0, nullptr};
  auto* b = new KLBlobSet{9, 0, nullptr};
  EXPECT_EQ(KLAddBlobSet(a), 0);
  EXPECT_EQ(KLAddBlobSet(b), 0);
  EXPECT_EQ(KLFindBlobSet(9), b);
  EXPECT_EQ(KLFindBlobSet(8), nullptr);
  // Removing a set only unlists it. The object stays alive, so it can be passed again below and
  // must be deleted by the caller.
  EXPECT_EQ(KLRemoveBlobSet(b), 0);
  EXPECT_EQ(KLRemoveBlobSet(b), kKLBlobNoSlot);
  EXPECT_EQ(KLFindBlobSet(9), nullptr);
  delete b;
  // The count starts at 1 because the first set still holds a slot.
  for (uint16_t i = 1; i < kKLDefaultBlobSetSlots; ++i) EXPECT_EQ(KLAddBlobSet(new KLBlobSet{i, 0, nullptr}), 0);
  auto* extra = new KLBlobSet{99, 0, nullptr};
  EXPECT_EQ(KLAddBlobSet(extra), kKLBlobNoSlot);
  delete extra;
  // A set's blob in the map is emptied from it on unload; the stop deletes the listed sets.
  a->blobs = new KLBlob[1]();
  a->count = 1;
  a->blobs[0].inUse = 1;
  a->blobs[0].id = 3;
  a->blobs[0].sharedStorage = 1;
  // The map keeps a pointer into the set's own array, not a copy, so unloading has to clear entry
  // 3 or it would be left dangling.
  ASSERT_EQ(KLSetBlobMapEntry(3, &a->blobs[0]), 0);
  EXPECT_EQ(KLGetBlob(3), &a->blobs[0]);
  a->unload();
  EXPECT_EQ(KLGetBlob(3), nullptr);
  EXPECT_EQ(a->count, 0);
}

}  // namespace
}  // namespace velbrin::test
