// kltool jpeg: decodes a JPEG-coded plane image (6-byte header and bare scan) into a PNG.
#include <cstdio>
#include <memory>
#include <new>

#include "gfx/jpeg.h"
#include "platform/plat_read.h"
#include "platform/plat_screen.h"
#include "tools/kltool/command.h"
#include "tools/kltool/image_files.h"

namespace {

int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("jpeg", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kltool jpeg IN.scan OUT.png\n");
    return 2;
  }
  std::vector<uint8_t> coded;
  std::string why;
  if (!kltool::ReadWholeFile(args[0], plat::kPictureCeiling, &coded, &why)) {
    std::fprintf(stderr, "kltool jpeg: cannot read %s: %s\n", args[0].c_str(), why.c_str());
    return 1;
  }
  KLJpegHeader header{};
  if (!KLReadJpegHeader(coded, &header) || header.width == 0 || header.height == 0) {
    std::fprintf(stderr, "kltool jpeg: %s has no usable header\n", args[0].c_str());
    return 1;
  }
  // A header that asks for more units than the scan can hold is refused before the picture is
  // made: six bytes could otherwise ask for gigabytes.
  if (coded.size() < KLJpegLeastCodedSize(header.width, header.height)) {
    std::fprintf(stderr, "kltool jpeg: %s is too short for a %u x %u picture\n", args[0].c_str(), header.width,
                 header.height);
    return 1;
  }
  std::unique_ptr<plat::PixelStore> picture;
  try {
    picture = std::make_unique<plat::PixelStore>(header.width, header.height);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "kltool jpeg: not enough memory for a %u x %u picture\n", header.width, header.height);
    return 1;
  }
  plat::PixelStore& store = *picture;
  const KLStatus status =
      KLDecodeJpeg(coded, std::span<uint16_t>(store.bits(), static_cast<size_t>(header.width) * header.height));
  if (status < 0) {
    std::fprintf(stderr, "kltool jpeg: %s does not decode (status %d)\n", args[0].c_str(), status);
    return 1;
  }
  if (!plat::WritePng(store, args[1].c_str())) {
    std::fprintf(stderr, "kltool jpeg: cannot write %s\n", args[1].c_str());
    return 1;
  }
  std::printf("%u x %u, quality %d\n", header.width, header.height, header.quality);
  return 0;
}

}  // namespace

KLTOOL_COMMAND("jpeg", "jpeg IN.scan OUT.png          decode a JPEG-coded plane image", Run);
