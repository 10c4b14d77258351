// kltool unpack: decompresses one of the engine's compressed blocks.
#include <cstdio>

#include "gfx/decompress.h"
#include "platform/plat_read.h"
#include "tools/kltool/command.h"
#include "tools/kltool/image_files.h"

namespace {

// Turns a compressed file into its plain bytes, with both held whole in memory. The block itself
// declares its output length, so Run reads that first, sizes the output buffer to it and only then
// decompresses. The output file is not opened until decompression has succeeded, so a bad block
// leaves an existing file untouched.
int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("unpack", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kltool unpack IN OUT\n");
    return 2;
  }
  std::vector<uint8_t> block;
  std::string why;
  if (!kltool::ReadWholeFile(args[0], plat::kSoundCeiling, &block, &why)) {
    std::fprintf(stderr, "kltool unpack: cannot read %s: %s\n", args[0].c_str(), why.c_str());
    return 1;
  }
  const int64_t declared = KLDecompressedLength(block);
  if (declared < 0) {
    std::fprintf(stderr, "kltool unpack: %s is too short for a compressed block\n", args[0].c_str());
    return 1;
  }
  std::vector<uint8_t> output;
  try {
    // The length comes from the input file and may be huge. resize then throws length_error or
    // bad_alloc, which is reported like the other failures.
    output.resize(static_cast<size_t>(declared));
  } catch (const std::exception&) {
    std::fprintf(stderr, "kltool unpack: %lld bytes is too much output\n", static_cast<long long>(declared));
    return 1;
  }
  if (KLDecompress(block, output) < 0) {
    std::fprintf(stderr, "kltool unpack: %s is not a valid compressed block\n", args[0].c_str());
    return 1;
  }
  if (!kltool::WriteWholeFile(args[1], output)) {
    std::fprintf(stderr, "kltool unpack: cannot write %s\n", args[1].c_str());
    return 1;
  }
  std::printf("%zu bytes from %zu\n", output.size(), block.size());
  return 0;
}

}  // namespace

KLTOOL_COMMAND("unpack", "unpack IN OUT                 decompress a compressed block", Run);
