// The JPEG rows: our bare-scan decode to 5-6-5 against libjpeg-turbo's fast integer transform
// without fancy upsampling, on real pictures re-encoded the way klpack does. Two peers: TurboJPEG
// timed to its own RGB output (the packing to 5-6-5 for the pixel check is left out of its time),
// and the libjpeg API writing 5-6-5 itself, undithered: the same output as ours.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/compare/compare_rows.h"
#include "bench/compare/compare_table.h"
#include "gfx/jpeg.h"
#include "gfx/jpeg_kernels.h"
#include "tools/klpack/jpeg_scan.h"

namespace compare {
namespace {

// Decodes each picture, encodes it again at this one quality, and gives the same coded data to our
// decoder, TurboJPEG and the libjpeg API. The three results must agree pixel for pixel in 5-6-5
// before anything is timed. A picture that fails at any step is reported, makes the result false
// and is skipped; a speed below the goal is only shown in the row.
constexpr int kQuality = 75;

bool DecodeWithTurbo(tjhandle tj, const std::vector<uint8_t>& file, int width, int height, std::vector<uint8_t>* rgb) {
  rgb->resize(static_cast<size_t>(width) * height * 3);
  // The pitch of 0 means tightly packed rows of width * 3 bytes, which is what the resize allows
  // for and PackRgb565 expects. Both flags pick the fast transform and plain upsampling, as the
  // libjpeg decoder below does.
  return tjDecompress2(tj, file.data(), static_cast<unsigned long>(file.size()), rgb->data(), width, 0, height,
                       TJPF_RGB, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) == 0;
}

// Low bits are cut off, not rounded, to match undithered output: (255, 128, 64) becomes 0xF800 |
// 0x0400 | 0x0008 = 0xFC08.
void PackRgb565(const std::vector<uint8_t>& rgb, std::vector<uint16_t>* out) {
  out->resize(rgb.size() / 3);
  for (size_t i = 0; i < out->size(); ++i) {
    const uint8_t* p = &rgb[i * 3];
    (*out)[i] = static_cast<uint16_t>(((p[0] & 0xF8) << 8) | ((p[1] & 0xFC) << 3) | (p[2] >> 3));
  }
}

struct JumpingErrors {
  // Has to stay the first member: error_exit gets a pointer to the manager and casts it to the
  // whole struct to reach jump.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// The libjpeg API with the same transform, upsampling and output as ours; false on a decode error.
bool DecodeWithLibjpeg565(const std::vector<uint8_t>& file, int width, int height, std::vector<uint16_t>* out) {
  jpeg_decompress_struct info{};
  JumpingErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  // Set after jpeg_std_error, which fills in a default handler that ends the process. libjpeg does
  // not expect error_exit to return, so this one jumps out instead.
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<JumpingErrors*>(common->err)->jump, 1);
  };
  // The jump target has to exist before the first libjpeg call that can raise an error. An error
  // in any later call comes back here, where the decoder's memory is released.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  // jpeg_read_header sets these fields to defaults and jpeg_start_decompress acts on them, so they
  // can only be changed between the two.
  info.out_color_space = JCS_RGB565;
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  info.dither_mode = JDITHER_NONE;
  jpeg_start_decompress(&info);
  // The rows below are laid out by width while the loop runs to the file's own height, so the
  // caller has to pass the size of this very file.
  out->resize(static_cast<size_t>(width) * height);
  JSAMPROW rows[16];
  while (info.output_scanline < info.output_height) {
    const JDIMENSION first = info.output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(16, info.output_height - first);
    for (JDIMENSION i = 0; i < count; ++i) {
      rows[i] = reinterpret_cast<JSAMPROW>(out->data() + static_cast<size_t>(first + i) * width);
    }
    // May deliver fewer rows than asked for, so the loop goes by output_scanline and sets the row
    // pointers anew each time.
    jpeg_read_scanlines(&info, rows, count);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool CompareJpeg(const std::vector<std::string>& pictures, const char* peerName) {
  // One handle serves all pictures; failures inside the loop only continue, so tjDestroy is
  // reached at the end.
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
    // Size in little-endian order, then the quality: a width of 300 is stored as 0x2C, 0x01. The
    // bare scan carries no tables, so the quality byte has to be the one the file was encoded
    // with.
    std::vector<uint8_t> coded = {static_cast<uint8_t>(w),      static_cast<uint8_t>(w >> 8),   static_cast<uint8_t>(h),
                                  static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(kQuality), 0};
    coded.insert(coded.end(), scan.begin(), scan.end());

    // Ours is sized here because KLDecodeJpeg gets it as finished storage; the other two decoders
    // resize their own output.
    std::vector<uint16_t> ours(static_cast<size_t>(w) * h), theirs, libjpeg;
    std::vector<uint8_t> theirRgb;
    // The same pixels first: a faster decoder of other pixels is no comparison.
    if (KLDecodeJpeg(coded, ours) != 0 || !DecodeWithTurbo(tj, file, w, h, &theirRgb) ||
        !DecodeWithLibjpeg565(file, w, h, &libjpeg)) {
      std::fprintf(stderr, "compare: a decoder failed on %s\n", path.c_str());
      ok = false;
      continue;
    }
    PackRgb565(theirRgb, &theirs);
    std::string base = path.substr(path.find_last_of('/') + 1);
    base = base.substr(0, base.find_last_of('.'));
    const std::string name = base + " " + std::to_string(w) + "x" + std::to_string(h);
    if (ours != theirs || ours != libjpeg) {
      Row("jpeg " + name, "DIFFERENT", "pixels", 0, "identical");
      ok = false;
      continue;
    }
    auto decodeOurs = [&] { KLDecodeJpeg(coded, ours); };
    auto decodeTurbo = [&] { DecodeWithTurbo(tj, file, w, h, &theirRgb); };
    auto decodeLibjpeg = [&] { DecodeWithLibjpeg565(file, w, h, &libjpeg); };
    // Measured on our decoder and applied to all three, so the ratios below compare equal numbers
    // of decodes.
    const int reps = RepetitionsFor(decodeOurs, 0.02);
    auto repeated = [reps](const std::function<void()>& work) {
      // Captures work by value: the parameter refers to a temporary std::function that is gone
      // once repeated has returned.
      return [reps, work] {
        for (int i = 0; i < reps; ++i) work();
      };
    };
    const std::vector<double> t =
        InterleavedMedians({repeated(decodeOurs), repeated(decodeTurbo), repeated(decodeLibjpeg)}, 9);
    // All pixels in one timed run: 640x480 decoded 100 times is 30.72 million, and in 0.1 s that
    // shows as 307 Mpix/s.
    const double pixels = static_cast<double>(w) * h * reps;
    auto rate = [pixels](double seconds) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f Mpix/s", pixels / seconds / 1e6);
      return std::string(text);
    };
    const std::string ourPath = KLJpegPathName(KLJpegCurrentKernels().path);
    // peerName only labels the rows and picks the goal, by its first letter: "no simd" asks for
    // 1.5, "simd" for 1.0. It does not switch anything in the library.
    const char* goal = peerName[0] == 'n' ? ">= 1.5" : ">= 1.0";
    // The ratio is the peer's time over ours, so above 1 means we are faster.
    Row("jpeg " + ourPath + " vs " + peerName + " tj rgb " + name, rate(t[0]), rate(t[1]), t[1] / t[0], goal);
    Row("jpeg " + ourPath + " vs " + peerName + " lj 565 " + name, rate(t[0]), rate(t[2]), t[2] / t[0], goal);
  }
  tjDestroy(tj);
  return ok;
}

}  // namespace compare
