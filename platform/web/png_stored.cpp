// Writes a 5-6-5 store as an 8-bit RGB PNG, each channel widened by bit replication, as the
// desktop's writer does; libpng is not in the browser build, so the image data goes into
// stored (uncompressed) deflate blocks, which every PNG reader takes.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal/output_file.h"
#include "platform/plat_screen.h"

namespace plat {
namespace {

// Builds a whole PNG in memory and then writes it out in one go. WritePng expands the pixels into
// filtered rows, wraps them in a zlib stream of stored blocks and passes that to Chunk, which
// frames it with Put32 and this CRC. The CRC's table is built on the first call. The output file
// is committed only after every byte was written.
uint32_t Crc(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the four type letters as well, so both
// are joined in body first.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc(body.data(), body.size()));
}

}  // namespace

// Needs a non-null why, since a short write stores its message there.
bool WritePng(const PixelStore& store, const char* path, std::string* why) {
  std::vector<uint8_t> raw;  // each row: filter type 0, then RGB
  for (int y = 0; y < store.height(); ++y) {
    raw.push_back(0);
    const uint16_t* src = store.row(y);
    for (int x = 0; x < store.width(); ++x) {
      const uint16_t p = src[x];
      const int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
      // Repeating the high bits makes full scale reach 255: red 31 gives 248 | 7 = 255, where a
      // plain shift would stop at 248.
      raw.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
      raw.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
      raw.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
    }
  }
  std::vector<uint8_t> z{0x78, 0x01};
  // A stored block's length field has 16 bits, hence the step of 65535. 70000 bytes become blocks
  // of 65535 and 4465, the second flagged as last. The at == 0 test lets an empty picture still
  // get its one final block.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The format wants the length repeated as its one's complement, low byte first like the length
    // itself.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(at), raw.begin() + static_cast<ptrdiff_t>(at + n));
    if (raw.empty()) break;
  }
  uint32_t a = 1, b = 0;
  // Adler-32 runs over the uncompressed rows, not over the block headers, and is stored high byte
  // first.
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(store.width()));
  Put32(header, static_cast<uint32_t>(store.height()));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  detail::OutputFile file;
  if (!file.Open(path, why)) return false;
  if (std::fwrite(out.data(), 1, out.size(), file.stream()) != out.size()) {
    *why = std::strerror(errno);
    return false;  // the file abandons its temporary
  }
  return file.Commit(why);
}

bool WritePng(const PixelStore& store, const char* path) {
  std::string why;
  return WritePng(store, path, &why);
}

}  // namespace plat
