// The decompressor's rows: speed against zlib's inflate and LZ4_decompress_safe, and klpack's
// compressed size against zlib -9 and lz4hc -12, on the same files, output checked first.
#include <lz4.h>
#include <lz4hc.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/compare/compare_rows.h"
#include "bench/compare/compare_table.h"
#include "gfx/decompress.h"
#include "tools/klpack/compressor.h"

namespace compare {

// Packs each file with klpack, zlib and LZ4, unpacks all three results and compares them with the
// original, then times the unpacking and prints speed and size rows. A file that cannot be read or
// does not come back identical is reported, makes the result false and is skipped without stopping
// the others. The goals are only text in the rows: a missed one does not change the return value.
bool CompareDecompress(const std::vector<std::string>& files) {
  bool ok = true;
  for (const std::string& path : files) {
    const std::vector<uint8_t> data = ReadFile(path);
    // ReadFile gives an empty vector both for a missing file and for an empty one, so the two are
    // reported alike.
    if (data.empty()) {
      std::fprintf(stderr, "compare: cannot read %s\n", path.c_str());
      ok = false;
      continue;
    }
    const std::vector<uint8_t> ours = klpack::Compress(data);
    std::vector<uint8_t> zlibBlock(compressBound(data.size()));
    // In and out: compress2 takes the room available here and leaves the packed size, to which the
    // block is then cut.
    uLongf zlibSize = zlibBlock.size();
    compress2(zlibBlock.data(), &zlibSize, data.data(), data.size(), 9);
    zlibBlock.resize(zlibSize);
    std::vector<uint8_t> lz4Block(LZ4_compressBound(static_cast<int>(data.size())));
    const int lz4Size =
        LZ4_compress_HC(reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(lz4Block.data()),
                        static_cast<int>(data.size()), static_cast<int>(lz4Block.size()), 12);
    // LZ4_compress_HC returns 0 when it fails; the max keeps a negative value from becoming a huge
    // size_t.
    lz4Block.resize(static_cast<size_t>(std::max(0, lz4Size)));

    std::vector<uint8_t> a(data.size()), b(data.size()), c(data.size());
    auto oursOnce = [&] { KLDecompress(ours, a); };
    auto zlibOnce = [&] {
      // uncompress overwrites n with the size it produced, so the capacity is set afresh for each
      // call.
      uLongf n = b.size();
      uncompress(b.data(), &n, zlibBlock.data(), zlibBlock.size());
    };
    auto lz4Once = [&] {
      LZ4_decompress_safe(reinterpret_cast<const char*>(lz4Block.data()), reinterpret_cast<char*>(c.data()),
                          static_cast<int>(lz4Block.size()), static_cast<int>(c.size()));
    };
    oursOnce();
    zlibOnce();
    lz4Once();
    const std::string name =
        path.substr(path.find_last_of('/') + 1) + " (" + std::to_string(data.size() / 1024) + " KB)";
    if (a != data || b != data || c != data) {
      Row("unpack " + name, a != data ? "WRONG" : "ok", b != data || c != data ? "WRONG" : "ok", 0, "identical");
      ok = false;
      continue;
    }
    // The count is worked out on our decoder and used for all three, so their times cover the same
    // amount of work.
    const int reps = RepetitionsFor(oursOnce, 0.01);
    const std::vector<double> t = InterleavedMedians({[&] {
                                                        for (int i = 0; i < reps; ++i) oursOnce();
                                                      },
                                                      [&] {
                                                        for (int i = 0; i < reps; ++i) zlibOnce();
                                                      },
                                                      [&] {
                                                        for (int i = 0; i < reps; ++i) lz4Once();
                                                      }},
                                                     9);
    const double bytes = static_cast<double>(data.size()) * reps;
    char s[3][32];
    // Megabytes here are powers of ten: 1,000,000 bytes unpacked 50 times in 0.025 s shows as 2000
    // MB/s.
    for (int i = 0; i < 3; ++i) std::snprintf(s[i], sizeof s[i], "%.0f MB/s", bytes / t[static_cast<size_t>(i)] / 1e6);
    // The peer's time over ours, so above 1 means we are faster: 0.05 s against 0.01 s gives 5.
    Row("unpack vs zlib " + name, s[0], s[1], t[1] / t[0], ">= 5");
    Row("unpack vs lz4 " + name, s[0], s[2], t[2] / t[0], ">= 0.7");
    char sizes[3][32];
    std::snprintf(sizes[0], sizeof sizes[0], "%zu B", ours.size());
    std::snprintf(sizes[1], sizeof sizes[1], "%zu B", zlibBlock.size());
    std::snprintf(sizes[2], sizeof sizes[2], "%zu B", lz4Block.size());
    // Sizes go the other way, ours over the peer's: 900 bytes against 1000 gives 0.9, and smaller
    // is better.
    Row("size vs zlib -9 " + name, sizes[0], sizes[1], static_cast<double>(ours.size()) / zlibBlock.size(), "(shown)");
    Row("size vs lz4hc -12 " + name, sizes[0], sizes[2], static_cast<double>(ours.size()) / lz4Block.size(), "<= 1.0");
  }
  return ok;
}

}  // namespace compare
