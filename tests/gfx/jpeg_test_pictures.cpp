// Pictures for the JPEG decoder's tests.
#include "tests/gfx/jpeg_test_pictures.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "gfx/jpeg.h"
#include "gfx/jpeg_tables.h"

namespace velbrin::test {

namespace {

// Makes the tests' pictures as packed RGB, three bytes a pixel, top row first and no row padding.
// The generators work each pixel out from its position; the two readers bring JPEG and BMP files,
// loaded with ReadFileBytes, to the same layout, so Crop and the encoder's callers need not know
// the source. JfifAroundScan goes the other way and puts headers round a bare scan so that an
// ordinary JPEG decoder can read it.
struct ErrorManager {
  // Must stay the first member: libjpeg hands back a pointer to base, and OnError casts it to the
  // whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg's error_exit must not return, and its default ends the process; the jump makes a bad
// file a false from LibjpegDecode instead.
void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// libjpeg-turbo reads JSIMD_FORCENONE on its first use in a thread: set before any test runs,
// every libjpeg call of the tests is its C form.
const bool kLibjpegCForm = [] { return setenv("JSIMD_FORCENONE", "1", 1) == 0; }();

// A 5 x 7 bitmap font of a few letters, one string a row, '#' set.
struct Glyph {
  char letter;
  const char* rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
};

// Says whether a pixel is part of a letter. At scale 2 a cell is 12 x 18 pixels, so (12, 2) falls
// in column 1, the 'E', at glyph pixel (0, 1), which is set.
bool TextInk(int x, int y, int scale) {
  static const char kText[] = "VELBRIN GAME OVER SCORE 1410 WORKS MOVES";
  const int cellWidth = 6 * scale, cellHeight = 9 * scale;  // a pixel of space after each letter, two below
  const int line = y / cellHeight;
  const int column = x / cellWidth + line * 7;  // each line starts further into the text
  // The size less its terminating zero is 40, so column 40 starts again at 'V'.
  const char letter = kText[column % (sizeof kText - 1)];
  const int gx = (x % cellWidth) / scale, gy = (y % cellHeight) / scale;
  // Leaves out the spacing, and must come before the look-up, as a glyph has only 7 rows.
  if (gx >= 5 || gy >= 7) return false;
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.letter == letter) return glyph.rows[gy][gx] == '#';
  }
  // A character without a glyph, such as the space, leaves its cell blank.
  return false;
}

void AppendBigEndian16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

}  // namespace

// The period is the side of a square, the thickness of a stripe or the scale of the text, and must
// be above 0. With a checkerboard of period 8, (0, 0) is white, (8, 0) black and (8, 8) white
// again.
std::vector<uint8_t> HardEdgedPicture(HardEdges kind, int period, int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool black = false;
      switch (kind) {
        case HardEdges::kChecker: black = ((x / period) + (y / period)) % 2 != 0; break;
        case HardEdges::kRows: black = (y / period) % 2 != 0; break;
        case HardEdges::kColumns: black = (x / period) % 2 != 0; break;
        case HardEdges::kTextOnWhite: black = TextInk(x, y, period); break;
        case HardEdges::kTextOnBlack: black = !TextInk(x, y, period); break;
      }
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = p[1] = p[2] = black ? 0 : 255;
    }
  }
  return rgb;
}

const char* HardEdgesName(HardEdges kind) {
  switch (kind) {
    case HardEdges::kChecker: return "checkerboard";
    case HardEdges::kRows: return "rows";
    case HardEdges::kColumns: return "columns";
    case HardEdges::kTextOnWhite: return "text on white";
    case HardEdges::kTextOnBlack: return "text on black";
  }
  return "?";
}

// The rectangle must lie inside the picture; width is that of the source, needed to step from row
// to row.
std::vector<uint8_t> Crop(const std::vector<uint8_t>& rgb, int width, int x0, int y0, int cropWidth, int cropHeight) {
  std::vector<uint8_t> out;
  for (int y = y0; y < y0 + cropHeight; ++y) {
    const uint8_t* row = &rgb[(static_cast<size_t>(y) * width + x0) * 3];
    out.insert(out.end(), row, row + static_cast<size_t>(cropWidth) * 3);
  }
  return out;
}

// The scan must come without stuffed bytes, as ScanWriter makes it, and be coded with the standard
// tables written here.
std::vector<uint8_t> JfifAroundScan(const std::vector<uint8_t>& scan, int width, int height, int quality) {
  std::vector<uint8_t> out = {0xFF, 0xD8, 0xFF, 0xDB};
  // A segment's length counts its own two bytes; each table is an identifier and 64 values.
  AppendBigEndian16(out, 2 + 2 * 65);
  for (int table = 0; table < 2; ++table) {
    uint16_t natural[64];
    KLJpegQuantTable(quality, table != 0, natural);
    out.push_back(static_cast<uint8_t>(table));
    // The file holds the values in zig-zag order, while the table is indexed by natural position.
    for (int k = 0; k < 64; ++k) out.push_back(static_cast<uint8_t>(natural[kKLJpegZigzag[k]]));
  }
  const uint8_t frame[] = {0xFF, 0xC0, 0, 17, 8};
  out.insert(out.end(), frame, frame + sizeof frame);
  AppendBigEndian16(out, height);
  AppendBigEndian16(out, width);
  // Luminance is sampled 2 x 2 and each chroma 1 x 1, so a unit covers 16 x 16 pixels with six
  // blocks.
  const uint8_t components[] = {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
  out.insert(out.end(), components, components + sizeof components);
  const KLJpegHuffmanCodes* tables[4] = {&kKLJpegDcLuminance, &kKLJpegAcLuminance, &kKLJpegDcChrominance,
                                         &kKLJpegAcChrominance};
  // The high digit is 0 for DC and 1 for AC, the low one the table's number; the order must match
  // tables.
  const uint8_t classes[4] = {0x00, 0x10, 0x01, 0x11};
  for (int t = 0; t < 4; ++t) {
    int count = 0;
    for (uint8_t n : tables[t]->bits) count += n;
    out.push_back(0xFF);
    out.push_back(0xC4);
    AppendBigEndian16(out, 2 + 1 + 16 + count);
    out.push_back(classes[t]);
    out.insert(out.end(), tables[t]->bits, tables[t]->bits + 16);
    out.insert(out.end(), tables[t]->values, tables[t]->values + count);
  }
  const uint8_t start[] = {0xFF, 0xDA, 0, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
  out.insert(out.end(), start, start + sizeof start);
  for (uint8_t byte : scan) {
    out.push_back(byte);
    // A zero after each 0xFF keeps a decoder from taking coded data for a marker.
    if (byte == 0xFF) out.push_back(0x00);
  }
  out.push_back(0xFF);
  out.push_back(0xD9);
  return out;
}

std::vector<uint8_t> PhotoLikePicture(int width, int height, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> grain(-12, 12);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  const double cx = width * 0.6, cy = height * 0.4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double d = std::hypot(x - cx, y - cy) / (1.0 + std::max(width, height));
      // Falls from 1 in the top row to 0 in the bottom one; the max avoids dividing by zero in a
      // picture one row high.
      const double sky = 1.0 - static_cast<double>(y) / std::max(1, height - 1);
      const double texture = std::sin(x * 0.37 + std::sin(y * 0.11) * 3.0) * std::cos(y * 0.23);
      double r = 40 + 160 * sky + 50 * texture + 120 * std::exp(-d * d * 30);
      double g = 70 + 110 * sky + 35 * texture * std::cos(x * 0.05) + 60 * std::exp(-d * d * 20);
      double b = 200 * sky + 30 + 20 * std::sin((x + y) * 0.9);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      // The sum can pass 255 (red reaches up to 370 before the grain), so it is clamped before it
      // is narrowed.
      p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(r) + grain(random), 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(static_cast<int>(g) + grain(random), 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(static_cast<int>(b) + grain(random), 0, 255));
    }
  }
  return rgb;
}

std::vector<uint8_t> FlatArtPicture(int width, int height) {
  static const uint8_t kColours[][3] = {{255, 255, 255}, {0, 0, 0},     {230, 30, 40}, {20, 160, 60},
                                        {30, 60, 220},   {250, 210, 0}, {255, 0, 255}, {0, 255, 255}};
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Later rules paint over earlier ones: tiles, then a disc, black grid lines and a diagonal
      // that changes colour at each pixel.
      int c = ((x / 13) + (y / 9)) % 3 == 0 ? 0 : 2 + ((x / 13) % 3);
      if ((x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < (width * height) / 10) {
        c = 5;
      }
      if (x % 23 == 0 || y % 29 == 0) c = 1;
      if (x == y) c = 6 + (x & 1);
      const uint8_t* colour = kColours[c];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = colour[0];
      p[1] = colour[1];
      p[2] = colour[2];
    }
  }
  return rgb;
}

bool LibjpegDecode(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* width, int* height) {
  // Without the C form the reference output could depend on the processor's vector code.
  if (!kLibjpegCForm) return false;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  // Set before the first call that can fail. The jump skips destructors, so keep locals that need
  // one out of this function.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  // These choices go between reading the header, which sets the defaults, and starting the decode,
  // which fixes them.
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  rgb->resize(static_cast<size_t>(*width) * *height * 3);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row's address is worked out afresh each
    // time.
    JSAMPROW row = rgb->data() + static_cast<size_t>(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// A file that cannot be opened gives an empty vector, which ReadBmp24 refuses by its size.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ReadBmp24(const std::vector<uint8_t>& file, std::vector<uint8_t>* rgb, int* width, int* height) {
  auto le = [&](size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | file[at + i];
    return value;
  };
  // le does not check its range, so the 54 header bytes must be known to exist before it is used.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
  const uint32_t offset = le(10, 4);
  const int32_t w = static_cast<int32_t>(le(18, 4));
  const int32_t h = static_cast<int32_t>(le(22, 4));  // positive: bottom row first
  if (le(28, 2) != 24 || le(30, 4) != 0 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
  // BMP rows are padded to a multiple of 4 bytes: 33 pixels take 99 bytes, stored as 100.
  const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // Once this holds, every row read below is inside the file; until here the outputs are
  // untouched.
  if (offset + rowBytes * h > file.size()) return false;
  rgb->resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &file[offset + rowBytes * (h - 1 - y)];
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &(*rgb)[(static_cast<size_t>(y) * w + x) * 3];
      // BMP stores blue first, so the outer two bytes change places.
      p[0] = row[x * 3 + 2];
      p[1] = row[x * 3 + 1];
      p[2] = row[x * 3];
    }
  }
  *width = w;
  *height = h;
  return true;
}

}  // namespace velbrin::test
