// The JPEG row: our bare-scan decode against libjpeg-turbo's fast integer transform without
// fancy upsampling (TurboJPEG, then packed to 5-6-5), on real pictures re-encoded the way klpack does.
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/compare/compare_rows.h"
#include "bench/compare/compare_table.h"
#include "gfx/jpeg.h"
#include "gfx/jpeg_kernels.h"
#include "tools/klpack/jpeg_scan.h"

namespace compare {
namespace {

constexpr int kQuality = 75;

bool DecodeWithTurbo(tjhandle tj, const std::vector<uint8_t>& file, int width, int height, std::vector<uint8_t>* rgb) {
  rgb->resize(static_cast<size_t>(width) * height * 3);
  return tjDecompress2(tj, file.data(), static_cast<unsigned long>(file.size()), rgb->data(), width, 0, height,
                       TJPF_RGB, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) == 0;
}

void PackRgb565(const std::vector<uint8_t>& rgb, std::vector<uint16_t>* out) {
  out->resize(rgb.size() / 3);
  for (size_t i = 0; i < out->size(); ++i) {
    const uint8_t* p = &rgb[i * 3];
    (*out)[i] = static_cast<uint16_t>(((p[0] & 0xF8) << 8) | ((p[1] & 0xFC) << 3) | (p[2] >> 3));
  }
}

}  // namespace

bool CompareJpeg(const std::vector<std::string>& pictures, const char* peerName) {
  tjhandle tj = tjInitDecompress();
  bool ok = true;
  for (const std::string& path : pictures) {
    std::vector<uint8_t> original = ReadFile(path);
    int width = 0, height = 0, sub = 0, space = 0;
    if (original.empty() || tjDecompressHeader3(tj, original.data(), static_cast<unsigned long>(original.size()),
                                                &width, &height, &sub, &space) != 0) {
      std::fprintf(stderr, "compare: cannot read the picture %s\n", path.c_str());
      ok = false;
      continue;
    }
    std::vector<uint8_t> rgb;
    if (!DecodeWithTurbo(tj, original, width, height, &rgb)) {
      std::fprintf(stderr, "compare: cannot decode the picture %s\n", path.c_str());
      ok = false;
      continue;
    }
    // The same picture as klpack stores it: a baseline 4:2:0 file, and its bare scan for us.
    const std::vector<uint8_t> file = klpack::EncodeJpegFile(rgb.data(), width, height, kQuality);
    std::vector<uint8_t> scan;
    std::string error;
    int w = 0, h = 0;
    if (file.empty() || !klpack::ExtractScan(file, &scan, &w, &h, &error)) {
      std::fprintf(stderr, "compare: cannot re-encode %s: %s\n", path.c_str(), error.c_str());
      ok = false;
      continue;
    }
    std::vector<uint8_t> coded = {static_cast<uint8_t>(w),      static_cast<uint8_t>(w >> 8),   static_cast<uint8_t>(h),
                                  static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(kQuality), 0};
    coded.insert(coded.end(), scan.begin(), scan.end());

    std::vector<uint16_t> ours(static_cast<size_t>(w) * h), theirs;
    std::vector<uint8_t> theirRgb;
    // The same pixels first: a faster decoder of other pixels is no comparison.
    if (KLDecodeJpeg(coded, ours) != 0 || !DecodeWithTurbo(tj, file, w, h, &theirRgb)) {
      std::fprintf(stderr, "compare: a decoder failed on %s\n", path.c_str());
      ok = false;
      continue;
    }
    PackRgb565(theirRgb, &theirs);
    const std::string name =
        path.substr(path.find_last_of('/') + 1) + " " + std::to_string(w) + "x" + std::to_string(h);
    if (ours != theirs) {
      Row("jpeg " + name, "DIFFERENT", "pixels", 0, "identical");
      ok = false;
      continue;
    }
    auto decodeOurs = [&] { KLDecodeJpeg(coded, ours); };
    auto decodeTheirs = [&] {
      DecodeWithTurbo(tj, file, w, h, &theirRgb);
      PackRgb565(theirRgb, &theirs);
    };
    const int reps = RepetitionsFor(decodeOurs, 0.02);
    const std::vector<double> t = InterleavedMedians({[&] {
                                                        for (int i = 0; i < reps; ++i) decodeOurs();
                                                      },
                                                      [&] {
                                                        for (int i = 0; i < reps; ++i) decodeTheirs();
                                                      }},
                                                     9);
    const double pixels = static_cast<double>(w) * h * reps;
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.0f Mpix/s", pixels / t[0] / 1e6);
    std::snprintf(b, sizeof b, "%.0f Mpix/s", pixels / t[1] / 1e6);
    Row(std::string("jpeg ") + KLJpegPathName(KLJpegCurrentKernels().path) + " vs " + peerName + " " + name, a, b, t[1] / t[0], peerName[0] == 'n' ? ">= 1.5" : ">= 1.0");
  }
  tjDestroy(tj);
  return ok;
}

}  // namespace compare
