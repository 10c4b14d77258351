// The decompressor's rows: speed against zlib (uncompress, and a raw inflate on a stream made
// once and reset for each run), libdeflate and LZ4_decompress_safe, and klpack's compressed
// size against zlib -9 and lz4hc -12, on the same files, output checked first.
//
// zlib and libdeflate entropy-code what their matches leave (Huffman codes) and make smaller
// files than klpack, whose format is bytes only: their speed rows set a faster format beside a
// denser one, and say by how much the peer's file is smaller. A file klpack stores as it is (a
// JPEG, already entropy-coded) has no speed rows against them: its unpack is a copy.
#include <libdeflate.h>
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
namespace {

// zlib -9 as a raw deflate stream (no header or checksum), for inflate and libdeflate alike.
std::vector<uint8_t> RawDeflate(const std::vector<uint8_t>& data) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&stream, data.size()));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Rate(double bytes, double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f MB/s", bytes / seconds / 1e6);
  return text;
}

std::string Bytes(size_t n) { return std::to_string(n) + " B"; }

}  // namespace

bool CompareDecompress(const std::vector<std::string>& files) {
  bool ok = true;
  z_stream inflater{};
  inflateInit2(&inflater, -15);
  libdeflate_decompressor* deflater = libdeflate_alloc_decompressor();
  for (const std::string& path : files) {
    const std::vector<uint8_t> data = ReadFile(path);
    if (data.empty()) {
      std::fprintf(stderr, "compare: cannot read %s\n", path.c_str());
      ok = false;
      continue;
    }
    const std::vector<uint8_t> ours = klpack::Compress(data);
    std::vector<uint8_t> zlibBlock(compressBound(data.size()));
    uLongf zlibSize = zlibBlock.size();
    compress2(zlibBlock.data(), &zlibSize, data.data(), data.size(), 9);
    zlibBlock.resize(zlibSize);
    const std::vector<uint8_t> raw = RawDeflate(data);
    std::vector<uint8_t> lz4Block(LZ4_compressBound(static_cast<int>(data.size())));
    const int lz4Size =
        LZ4_compress_HC(reinterpret_cast<const char*>(data.data()), reinterpret_cast<char*>(lz4Block.data()),
                        static_cast<int>(data.size()), static_cast<int>(lz4Block.size()), 12);
    lz4Block.resize(static_cast<size_t>(std::max(0, lz4Size)));

    std::vector<std::vector<uint8_t>> out(5, std::vector<uint8_t>(data.size()));
    auto oursOnce = [&] { KLDecompress(ours, out[0]); };
    auto uncompressOnce = [&] {
      uLongf n = out[1].size();
      uncompress(out[1].data(), &n, zlibBlock.data(), zlibBlock.size());
    };
    auto inflateOnce = [&] {
      inflateReset(&inflater);
      inflater.next_in = const_cast<Bytef*>(raw.data());
      inflater.avail_in = static_cast<uInt>(raw.size());
      inflater.next_out = out[2].data();
      inflater.avail_out = static_cast<uInt>(out[2].size());
      inflate(&inflater, Z_FINISH);
    };
    auto libdeflateOnce = [&] {
      size_t n = 0;
      libdeflate_deflate_decompress(deflater, raw.data(), raw.size(), out[3].data(), out[3].size(), &n);
    };
    auto lz4Once = [&] {
      LZ4_decompress_safe(reinterpret_cast<const char*>(lz4Block.data()), reinterpret_cast<char*>(out[4].data()),
                          static_cast<int>(lz4Block.size()), static_cast<int>(out[4].size()));
    };
    oursOnce();
    uncompressOnce();
    inflateOnce();
    libdeflateOnce();
    lz4Once();
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string sized = name + " (" + std::to_string(data.size() / 1024) + " KB)";
    if (out[0] != data || out[1] != data || out[2] != data || out[3] != data || out[4] != data) {
      FailedRow("unpack " + sized, out[0] != data ? "WRONG" : "ok", "a peer WRONG", "identical");
      ok = false;
      continue;
    }
    // klpack keeps a file it cannot shrink as it is (at most its block headers more).
    const bool stored = ours.size() + 64 >= data.size();
    const int reps = RepetitionsFor(oursOnce, 0.01);
    auto repeated = [reps](const std::function<void()>& once) {
      return [reps, once] {
        for (int i = 0; i < reps; ++i) once();
      };
    };
    const std::vector<double> t =
        InterleavedMedians({repeated(oursOnce), repeated(uncompressOnce), repeated(inflateOnce),
                            repeated(libdeflateOnce), repeated(lz4Once)},
                           9);
    const double bytes = static_cast<double>(data.size()) * reps;
    const std::string mine = Rate(bytes, t[0]);
    if (!stored) {
      char smaller[64];
      std::snprintf(smaller, sizeof smaller, " (entropy-coded, %.0f%% smaller)",
                    100.0 - 100.0 * static_cast<double>(raw.size()) / static_cast<double>(ours.size()));
      Row("unpack " + name + " vs zlib uncompress" + smaller, mine, Rate(bytes, t[1]), t[1] / t[0], Goal::AtLeast(5));
      Row("unpack " + name + " vs zlib raw inflate, reused stream (same data)", mine, Rate(bytes, t[2]), t[2] / t[0],
          Goal::AtLeast(5));
      Row("unpack " + name + " vs libdeflate (same data)", mine, Rate(bytes, t[3]), t[3] / t[0],
          Goal::Information(true));
    }
    Row("unpack " + name + " vs lz4", mine, Rate(bytes, t[4]), t[4] / t[0], Goal::AtLeast(0.7));
    Row("size " + sized + " vs zlib -9 (entropy-coded)", Bytes(ours.size()), Bytes(zlibBlock.size()),
        static_cast<double>(ours.size()) / zlibBlock.size(), Goal::Information(true));
    // The compressor's parse is optimal for its format (its tests check that against an
    // exhaustive search): the goal is that, not a size the format cannot reach.
    Row("size " + sized + " vs lz4hc -12 (klpack: its format's optimum)", Bytes(ours.size()), Bytes(lz4Block.size()),
        static_cast<double>(ours.size()) / lz4Block.size(), Goal::Checked("optimal within the format", true));
  }
  libdeflate_free_decompressor(deflater);
  inflateEnd(&inflater);
  return ok;
}

}  // namespace compare
