// The shared byte layouts: little- and big-endian fields, and the WAV file every writer makes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/byte_order.h"
#include "core/wave_file.h"

namespace {

TEST(ByteOrder, FieldsRoundTripAtTheirEdges) {
  for (uint32_t v : {0u, 1u, 0x7Fu, 0x80u, 0xFFu, 0x1234u, 0xFFFFu}) {
    uint8_t b[2] = {};
    KLWriteLE16(b, v);
    EXPECT_EQ(KLReadLE16(b), v);
    EXPECT_EQ(b[0], v & 0xFF);
  }
  for (uint32_t v : {0u, 0x80000000u, 0xFFFFFFFFu, 0x12345678u}) {
    uint8_t b[4] = {};
    KLWriteLE32(b, v);
    EXPECT_EQ(KLReadLE32(b), v);
    EXPECT_EQ(b[3], v >> 24);
  }
  std::vector<uint8_t> out;
  KLAppendLE16(out, 0x10203);  // only the low 16 bits
  KLAppendLE32(out, 0xA1B2C3D4);
  KLAppendBE16(out, 0xBEEF);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x03, 0x02, 0xD4, 0xC3, 0xB2, 0xA1, 0xBE, 0xEF}));
  EXPECT_EQ(KLReadBE16(out.data() + 6), 0xBEEF);
}

TEST(WaveFile, HeaderCountsThePadAndTheChunksAfterTheData) {
  const std::vector<uint8_t> data = {1, 2, 3};  // odd: one pad byte follows
  std::vector<uint8_t> after;
  KLAppendRiffChunk(after, "LIST", std::vector<uint8_t>{'I', 'N', 'F', 'O', 'x'});
  ASSERT_EQ(after.size(), 8u + 5u + 1u);
  const std::vector<uint8_t> file = KLWaveFile({2, 22050, 16}, data, after);
  ASSERT_EQ(file.size(), kKLWaveHeaderSize + 4 + after.size());
  EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
  EXPECT_EQ(KLReadLE32(file.data() + 4), file.size() - 8);  // what follows the size field
  EXPECT_EQ(std::memcmp(file.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(KLReadLE16(file.data() + 22), 2);           // channels
  EXPECT_EQ(KLReadLE32(file.data() + 28), 22050u * 4);  // bytes per second
  EXPECT_EQ(KLReadLE16(file.data() + 32), 4);           // block alignment
  EXPECT_EQ(KLReadLE32(file.data() + 40), 3u);          // the data's own size, without the pad
  EXPECT_EQ(file[kKLWaveHeaderSize + 3], 0);            // the pad
  EXPECT_EQ(std::memcmp(file.data() + kKLWaveHeaderSize + 4, "LIST", 4), 0);
}

TEST(WaveFile, ChunkIdsAreFourCharacters) {
  std::vector<uint8_t> out;
  KLAppendRiffChunk(out, "ab", std::vector<uint8_t>{});
  EXPECT_EQ(out, (std::vector<uint8_t>{'a', 'b', ' ', ' ', 0, 0, 0, 0}));
}

}  // namespace
