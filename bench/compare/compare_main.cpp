// velbrin_compare: our decoders side by side with the libraries people would pick instead,
// on the same inputs and checked for the same output before any timing.
// Usage: velbrin_compare jpeg|unpack FILE... | music REAL.s3m GAME.s3m
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/compare/compare_rows.h"
#include "bench/compare/compare_table.h"
#include "gfx/jpeg_kernels.h"

namespace compare {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace compare

int main(int argc, char** argv) {
  const bool music = argc == 4 && std::strcmp(argv[1], "music") == 0;
  if (!music && (argc < 3 || (std::strcmp(argv[1], "jpeg") != 0 && std::strcmp(argv[1], "unpack") != 0))) {
    std::fprintf(stderr, "usage: velbrin_compare jpeg|unpack FILE... | music REAL.s3m GAME.s3m\n");
    return 2;
  }
  const std::vector<std::string> files(argv + 2, argv + argc);
  if (music) return compare::CompareMusic(files[0], files[1]) && !compare::AnyRowMissed() ? 0 : 1;
  if (std::strcmp(argv[1], "jpeg") == 0) {
    // VELBRIN_JPEG_PATH=portable|sse2|avx2 runs our decode on that path instead of the widest.
    if (const char* name = std::getenv("VELBRIN_JPEG_PATH"); name != nullptr && name[0] != '\0') {
      KLJpegPath path;
      if (!KLJpegPathFromName(name, &path)) {
        std::fprintf(stderr, "velbrin_compare: VELBRIN_JPEG_PATH=%s is none of portable, sse2, avx2\n", name);
        return 2;
      }
      if (!KLJpegForcePath(path)) {
        std::fprintf(stderr, "velbrin_compare: the %s path does not run on this machine\n", name);
        return 2;
      }
    }
    // libjpeg-turbo reads JSIMD_FORCENONE and JSIMD_FORCESSE2 once: each run is a process of its own.
    const auto set = [](const char* name) {
      const char* value = std::getenv(name);
      return value != nullptr && std::strcmp(value, "1") == 0;
    };
    const char* peerSimd = set("JSIMD_FORCENONE") ? "SIMD off" : set("JSIMD_FORCESSE2") ? "SIMD sse2" : "SIMD on";
    const bool ok = compare::CompareJpeg(files, peerSimd);
    return ok && !compare::AnyRowMissed() ? 0 : 1;
  }
  return compare::CompareDecompress(files) && !compare::AnyRowMissed() ? 0 : 1;
}
