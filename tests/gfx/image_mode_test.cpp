// Resource ids of image resources: formed from depth and width, or from the "aGML" table.
#include <gtest/gtest.h>

#include "tests/gfx/image_fixture.h"
#include "tools/klpack/resources.h"

namespace velbrin::test {
namespace {

// Checks both ways an image resource gets its id: a sum of item, depth and width parts, or a
// search of an "aGML" table once a graphics mode is set. The table tests encode their records with
// klpack and add them as resources, so the lookup reads real table bytes. Mode, depth and added
// resources are shared state, which the fixture resets around each table test.
TEST(ImageResourceIds, FormedFromDepthAndWidth) {
  struct Case {
    int item, depth, width;
    int32_t id;
  };
  // The id is item + depth part + width part: 5 at depth 8 and width 240 is 5 + 768 + 2048 = 2821.
  // Widths 320, 448 and 450 all add 4096. Item 64000 would give 64000 + 1024 + 4096 = 69120, too
  // big for 16 bits, so it is refused with -1.
  const Case cases[] = {
      {3, 16, 176, 3075}, {0, 2, 160, 256},   {5, 8, 240, 2821},    {1, 16, 320, 5121},
      {0, 16, 448, 5120}, {7, 16, 450, 5127}, {3, 16, 160, 1027},   {3, 4, 176, -1},
      {3, 16, 200, -1},   {3, 24, 176, -1},   {64000, 16, 320, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KLResourceIdFor(c.item, c.depth, c.width), c.id) << c.item << " " << c.depth << " " << c.width;
  }
}

TEST(ImageResourceIds, OnlySixteenBitsAreSupported) {
  EXPECT_EQ(KLApplicationSupportsMode(16, 176), 1);
  EXPECT_EQ(KLApplicationSupportsMode(16, 0), 1);
  EXPECT_EQ(KLApplicationSupportsMode(8, 176), 0);
  EXPECT_EQ(KLApplicationSupportsMode(2, 176), 0);
}

class ModeTableTest : public ImageTest {
 protected:
  // A failed ASSERT here leaves just this helper: the table is not added, and the calling test
  // goes on.
  void AddTable(uint16_t id, const std::vector<klpack::ModeRecord>& records, size_t extraBytes = 0) {
    std::string error;
    std::vector<uint8_t> table = klpack::WriteModeTable(records, &error);
    ASSERT_TRUE(error.empty()) << error;
    table.resize(table.size() + extraBytes, 0);
    plat::AddResource("aGML", id, table);
  }
};

TEST_F(ModeTableTest, FirstMatchingRecordGivesTheId) {
  AddTable(0, {{1, "aPLN", 3, 500},
               {1, "aBST", 3, 501},
               {2, "aPLN", 3, 600},
               {1, "aPLN", 3, 999},
               {-2, "aPLN", 0x8001, 0xFFFE}});
  EXPECT_EQ(KLLookupModeResource(1, "aPLN", 3), 500);
  EXPECT_EQ(KLLookupModeResource(1, "aBST", 3), 501);
  EXPECT_EQ(KLLookupModeResource(2, "aPLN", 3), 600);
  // The id comes back as 65534, not sign-extended to -2, so it can't be confused with the -1 for
  // no match.
  EXPECT_EQ(KLLookupModeResource(-2, "aPLN", 0x8001), 0xFFFE);  // fields are big-endian
  EXPECT_EQ(KLLookupModeResource(3, "aPLN", 3), -1);
  EXPECT_EQ(KLLookupModeResource(1, "aPLN", 4), -1);
  EXPECT_EQ(KLLookupModeResource(2, "aBST", 3), -1);
  EXPECT_EQ(KLLookupModeResource(1, "aPL", 3), -1);
}

TEST_F(ModeTableTest, SearchStopsAfterTheWholeRecords) {
  // Nine bytes of a tenth record that would match if read.
  std::string error;
  std::vector<uint8_t> table = klpack::WriteModeTable(std::vector<klpack::ModeRecord>{{1, "aPLN", 1, 10}}, &error);
  std::vector<uint8_t> partial = klpack::WriteModeTable(std::vector<klpack::ModeRecord>{{4, "aPLN", 9, 90}}, &error);
  // Dropping one byte leaves the second record incomplete; a search that rounded the record count
  // up would match mode 4 and read past the table.
  table.insert(table.end(), partial.begin(), partial.end() - 1);
  plat::AddResource("aGML", 0, table);
  EXPECT_EQ(KLLookupModeResource(1, "aPLN", 1), 10);
  EXPECT_EQ(KLLookupModeResource(4, "aPLN", 9), -1);
  EXPECT_FALSE(KLGraphicsModeAvailable(4));
}

TEST_F(ModeTableTest, ModesAvailableFromTableZeroOrOne) {
  EXPECT_FALSE(KLGraphicsModeAvailable(1));
  // Table 1 has to be tried while it stands alone, because adding table 0 below hides it.
  AddTable(1, {{7, "aBST", 0, 1}});
  EXPECT_TRUE(KLGraphicsModeAvailable(7));
  AddTable(0, {{1, "aPLN", 0, 1}, {2, "aBST", 0, 1}});
  EXPECT_TRUE(KLGraphicsModeAvailable(1));
  EXPECT_TRUE(KLGraphicsModeAvailable(2));
  EXPECT_FALSE(KLGraphicsModeAvailable(7));  // table 1 is read only when there is no table 0
}

TEST_F(ModeTableTest, CurrentModeChoosesHowIdsAreFound) {
  AddTable(0, {{5, "aPLN", 10, 777}});
  EXPECT_EQ(KLGetGraphicsMode(), kKLNoGraphicsModeSet);
  EXPECT_EQ(KLImageResourceId("aPLN", 10), 10 + 1024 + 2048);  // depth 16, logical width 176
  KLSetGraphicsMode(5);
  EXPECT_EQ(KLImageResourceId("aPLN", 10), 777);
  // With a mode set, a missing record means no id; there is no fall back to the depth and width
  // sum.
  EXPECT_EQ(KLImageResourceId("aBST", 10), -1);
  KLSetGraphicsMode(kKLNoGraphicsModeSet);
  gKLGraphics.depth = 8;
  EXPECT_EQ(KLImageResourceId("aPLN", 10), 10 + 768 + 2048);
}

}  // namespace
}  // namespace velbrin::test
