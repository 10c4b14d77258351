// Fuzz target: a block for the general-purpose decompressor, with an output of the length it
// declares when its actions could make that much, as the image loaders size it. The fast loop
// must refuse what the careful step alone refuses and write the same bytes.
#include "gfx/decompress.h"

#include <span>
#include <vector>

#include "fuzz/support/fuzz_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> block(data, size);
  const int64_t declared = KLDecompressedLength(block);
  if (declared < 0 || declared > KLDecompressedLengthLimit(block) || declared > (16 << 20)) {
    return 0;
  }
  std::vector<uint8_t> output(static_cast<size_t>(declared));
  const int64_t written = KLDecompress(block, output);
  if (written >= 0 && written != declared) __builtin_trap();  // a success writes all it declares
  std::vector<uint8_t> careful(output.size());
  if (KLDecompressCarefully(block, careful) != written) __builtin_trap();
  if (written >= 0 && careful != output) __builtin_trap();
  return 0;
}
