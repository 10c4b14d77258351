// kltool pln: loads an "aPLN" plane resource file and writes its image (and mask) as PNG.
#include <cstdio>

#include "gfx/planes.h"
#include "gfx/pln.h"
#include "platform/plat_read.h"
#include "platform/plat_screen.h"
#include "tools/kltool/command.h"
#include "tools/kltool/image_files.h"

namespace {

// "out.png" -> "out-mask.png"
std::string MaskPath(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: "v1.2/out" has no extension and becomes
  // "v1.2/out-mask".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-mask";
  // Only the last dot counts, so "a.b.png" gives "a.b-mask.png".
  return path.substr(0, dot) + "-mask" + path.substr(dot);
}

int Run(const std::vector<std::string>& given) {
  const kltool::Arguments parsed = kltool::ParseArguments("pln", given, {});
  if (parsed.status) return *parsed.status;
  const std::vector<std::string>& args = parsed.positional;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: kltool pln IN.pln OUT.png\n");
    return 2;
  }
  std::vector<uint8_t> resource;
  std::string why;
  if (!kltool::ReadWholeFile(args[0], plat::kPictureCeiling, &resource, &why)) {
    std::fprintf(stderr, "kltool pln: cannot read %s: %s\n", args[0].c_str(), why.c_str());
    return 1;
  }
  KLPlane plane{};
  // The plane holds its image and mask from here until KLReleasePlane, so no return may be put
  // between the two once the load has succeeded.
  const KLStatus status = KLLoadPlaneFromPLNMemPtr(&plane, resource);
  if (status < 0) {
    std::fprintf(stderr, "kltool pln: %s does not load (status %d)\n", args[0].c_str(), status);
    return 1;
  }
  static const char* const kEncodings[8] = {"raw", "raw", "palettised", "raw", "jpeg", "raw", "raw", "raw"};
  // The encoding is in bits 1 to 3 of byte 14: a byte of 0x04 gives 2, "palettised", and 0x08
  // gives 4, "jpeg". The & 7 keeps the index within the eight names.
  std::printf("%d x %d, %s%s\n", plane.width, plane.height, kEncodings[(resource[14] >> 1) & 7],
              plane.mask ? ", transparent" : "");
  // The image goes first; if it cannot be written, the mask is not tried.
  bool ok = plat::WritePng(*plane.image, args[1].c_str());
  if (ok && plane.mask) {
    // The mask store has a row more than the image; only the image's rows are shown.
    plat::PixelStore mask(plane.width, plane.height);
    for (int y = 0; y < plane.height; ++y) {
      for (int x = 0; x < plane.width; ++x) mask.row(y)[x] = plane.mask->row(y)[x];
    }
    const std::string maskPath = MaskPath(args[1]);
    ok = plat::WritePng(mask, maskPath.c_str());
    if (ok) std::printf("mask: %s\n", maskPath.c_str());
  }
  KLReleasePlane(&plane);
  // Looked at only after the release, so that a failed write frees the plane too.
  if (!ok) {
    std::fprintf(stderr, "kltool pln: cannot write the PNG\n");
    return 1;
  }
  return 0;
}

}  // namespace

KLTOOL_COMMAND("pln", "pln IN.pln OUT.png            show an aPLN plane (mask to OUT-mask.png)", Run);
