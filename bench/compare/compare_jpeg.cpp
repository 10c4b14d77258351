// The JPEG rows: our bare-scan decode to 5-6-5 against libjpeg-turbo's fast integer transform
// without fancy upsampling, on real pictures re-encoded the way klpack does, and on a 4000 x 3000
// mosaic of them at their own resolution. The claim is against TurboJPEG with its SIMD, timed to
// its own RGB output (its fastest; the packing to 5-6-5 for the pixel check is left out of its
// time). Beside it, as information: the libjpeg API writing 5-6-5 itself (the same output as
// ours, through its plain-C 5-6-5 stage), and both without their SIMD.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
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

// A picture of width x height made of the pictures at their own resolution: cells of 500 x 375,
// each one picture's pixels from an offset of its own, mirrored at its edges where the cell is
// larger than the picture.
struct Rgb {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};
Rgb Mosaic(const std::vector<Rgb>& pictures, int width, int height) {
  constexpr int kCellWidth = 500, kCellHeight = 375;
  Rgb out{std::vector<uint8_t>(static_cast<size_t>(width) * height * 3), width, height};
  auto mirror = [](int v, int size) {
    v %= 2 * size;
    return v < size ? v : 2 * size - 1 - v;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int cell = (y / kCellHeight) * (width / kCellWidth + 1) + x / kCellWidth;
      const Rgb& p = pictures[static_cast<size_t>(cell) % pictures.size()];
      const int sx = mirror(x % kCellWidth + cell * 37, p.width), sy = mirror(y % kCellHeight + cell * 23, p.height);
      std::copy_n(&p.pixels[(static_cast<size_t>(sy) * p.width + sx) * 3], 3,
                  &out.pixels[(static_cast<size_t>(y) * width + x) * 3]);
    }
  }
  return out;
}

// Checks and times one picture; false when it could not be compared.
bool ComparePicture(tjhandle tj, const std::string& name, const Rgb& picture, const std::string& simd) {
  // The same picture as klpack stores it: a baseline 4:2:0 file, and its bare scan for us.
  const std::vector<uint8_t> file =
      klpack::EncodeJpegFile(picture.pixels.data(), picture.width, picture.height, kQuality);
  std::vector<uint8_t> scan;
  std::string error;
  int w = 0, h = 0;
  if (file.empty() || !klpack::ExtractScan(file, &scan, &w, &h, &error)) {
    std::fprintf(stderr, "compare: cannot re-encode %s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  std::vector<uint8_t> coded = {static_cast<uint8_t>(w),      static_cast<uint8_t>(w >> 8),   static_cast<uint8_t>(h),
                                static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(kQuality), 0};
  coded.insert(coded.end(), scan.begin(), scan.end());

  std::vector<uint16_t> ours(static_cast<size_t>(w) * h), theirs, libjpeg;
  std::vector<uint8_t> theirRgb;
  // The same pixels first: a faster decoder of other pixels is no comparison.
  if (KLDecodeJpeg(coded, ours) != 0 || !DecodeWithTurbo(tj, file, w, h, &theirRgb) ||
      !DecodeWithLibjpeg565(file, w, h, &libjpeg)) {
    std::fprintf(stderr, "compare: a decoder failed on %s\n", name.c_str());
    return false;
  }
  PackRgb565(theirRgb, &theirs);
  const std::string ourPath = KLJpegPathName(KLJpegCurrentKernels().path);
  const std::string sized = name + " " + std::to_string(w) + "x" + std::to_string(h);
  if (ours != theirs || ours != libjpeg) {
    FailedRow("jpeg " + ourPath + " vs tj rgb, " + simd + ", " + sized, "DIFFERENT", "pixels", "identical");
    return false;
  }
  auto decodeOurs = [&] { KLDecodeJpeg(coded, ours); };
  auto decodeTurbo = [&] { DecodeWithTurbo(tj, file, w, h, &theirRgb); };
  auto decodeLibjpeg = [&] { DecodeWithLibjpeg565(file, w, h, &libjpeg); };
  const int reps = RepetitionsFor(decodeOurs, 0.02);
  auto repeated = [reps](const std::function<void()>& work) {
    return [reps, work] {
      for (int i = 0; i < reps; ++i) work();
    };
  };
  const std::vector<double> t =
      InterleavedMedians({repeated(decodeOurs), repeated(decodeTurbo), repeated(decodeLibjpeg)}, 9);
  const double pixels = static_cast<double>(w) * h * reps;
  auto rate = [pixels](double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f Mpix/s", pixels / seconds / 1e6);
    return std::string(text);
  };
  // The claim: a vector path of ours ahead of TurboJPEG at its fastest on the same instructions.
  // Its run without SIMD, and our portable path, are information.
  const bool claim = simd != "SIMD off" && KLJpegCurrentKernels().path != KLJpegPath::kPortable;
  Row("jpeg " + ourPath + " vs tj rgb, " + simd + ", " + sized, rate(t[0]), rate(t[1]), t[1] / t[0],
      claim ? Goal::AtLeast(1.3) : Goal::Information(false));
  Row("jpeg " + ourPath + " vs lj 565 (plain-C stage), " + simd + ", " + sized, rate(t[0]), rate(t[2]), t[2] / t[0],
      Goal::Information(false));
  return true;
}

}  // namespace

bool CompareJpeg(const std::vector<std::string>& paths, const std::string& peerSimd) {
  tjhandle tj = tjInitDecompress();
  bool ok = true;
  std::vector<Rgb> pictures;
  for (const std::string& path : paths) {
    const std::vector<uint8_t> original = ReadFile(path);
    Rgb picture;
    int sub = 0, space = 0;
    if (original.empty() ||
        tjDecompressHeader3(tj, original.data(), static_cast<unsigned long>(original.size()), &picture.width,
                            &picture.height, &sub, &space) != 0 ||
        !DecodeWithTurbo(tj, original, picture.width, picture.height, &picture.pixels)) {
      std::fprintf(stderr, "compare: cannot read the picture %s\n", path.c_str());
      ok = false;
      continue;
    }
    std::string base = path.substr(path.find_last_of('/') + 1);
    base = base.substr(0, base.find_last_of('.'));
    ok = ComparePicture(tj, base, picture, peerSimd) && ok;
    pictures.push_back(std::move(picture));
  }
  // The size of a camera's photograph, made of the real ones at their own resolution.
  if (!pictures.empty()) ok = ComparePicture(tj, "mosaic", Mosaic(pictures, 4000, 3000), peerSimd) && ok;
  tjDestroy(tj);
  return ok;
}

}  // namespace compare
