// kltool jpeg: decodes a JPEG-coded plane image (6-byte header and bare scan) into a PNG, on
// the decoder's widest path or on the one --path or VELBRIN_JPEG_PATH names.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "gfx/jpeg.h"
#include "gfx/jpeg_kernels.h"
#include "platform/plat_read.h"
#include "platform/plat_screen.h"
#include "tools/kltool/command.h"
#include "tools/kltool/image_files.h"

namespace {

// Turns one coded picture file into a PNG, checking each stage before the next relies on it. Run
// settles which decoder path to use, reads the file under a size ceiling, checks the header, makes
// a store of the header's size and decodes straight into that store. A forced path has to be set
// before the decode call to have an effect on it. Bad usage returns 2, and a failure in the work
// itself returns 1.
constexpr const char* kPathNames = "portable, sse2 or avx2";

int Run(const std::vector<std::string>& given) {
  std::string pathName;
  // Read before the arguments are parsed, so that --path replaces it when both are given.
  const char* fromEnvironment = std::getenv("VELBRIN_JPEG_PATH");
  if (fromEnvironment != nullptr) pathName = fromEnvironment;
  // Goes with pathName, so that the message below blames the place the name came from.
  const char* pathSource = "VELBRIN_JPEG_PATH";
  const kltool::Arguments parsed =
      kltool::ParseArguments("jpeg", given, {{"path", true, [&](const std::string& v) -> std::string {
                                                pathName = v;
                                                pathSource = "--path";
                                                KLJpegPath path;
                                                // An empty string accepts the value; other text is
                                                // the complaint about it.
                                                return KLJpegPathFromName(v.c_str(), &path)
                                                           ? ""
                                                           : std::string("takes ") + kPathNames + ", not '" + v + "'";
                                              }}});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kltool jpeg [--path portable|sse2|avx2] IN.scan OUT.png\n");
    return 2;
  }
  // An empty variable counts as one that is not set, and the decoder keeps its own choice.
  if (!pathName.empty()) {
    KLJpegPath path;
    // A name from --path has passed this test in the parser already; one from the environment is
    // tested here for the first time.
    if (!KLJpegPathFromName(pathName.c_str(), &path)) {
      std::fprintf(stderr, "kltool jpeg: %s=%s is none of %s\n", pathSource, pathName.c_str(), kPathNames);
      return 2;
    }
    // A name can be valid and still stand for instructions this processor lacks, so this is a
    // failure of the run and not of usage.
    if (!KLJpegForcePath(path)) {
      std::fprintf(stderr, "kltool jpeg: the %s path does not run on this machine\n", pathName.c_str());
      return 1;
    }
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
  // Held by pointer so that it can be constructed inside the try block and still be there after
  // it.
  std::unique_ptr<plat::PixelStore> picture;
  try {
    picture = std::make_unique<plat::PixelStore>(header.width, header.height);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "kltool jpeg: not enough memory for a %u x %u picture\n", header.width, header.height);
    return 1;
  }
  plat::PixelStore& store = *picture;
  // The decoder writes into the store's own pixels, so nothing is copied. Width is widened before
  // the multiplication, so the pixel count is worked out in size_t.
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
  // Names the path the decoder reports as current, which also tells the user what was picked when
  // none was forced.
  std::printf("%u x %u, quality %d, %s path\n", header.width, header.height, header.quality,
              KLJpegPathName(KLJpegCurrentKernels().path));
  return 0;
}

}  // namespace

KLTOOL_COMMAND("jpeg", "jpeg [--path P] IN.scan OUT.png   decode a JPEG-coded plane image (P: portable|sse2|avx2)",
               Run);
