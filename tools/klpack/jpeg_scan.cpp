// klpack's JPEG-coded images: libjpeg encodes, then the markers and byte stuffing are taken out.
#include "tools/klpack/jpeg_scan.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "core/byte_order.h"

namespace klpack {
namespace {

// Encodes an RGB picture with libjpeg in memory, then walks the file's markers and keeps only the
// entropy-coded bytes. EncodeCodedImage runs the whole path: EncodeJpegFile, ExtractScan, then a
// six-byte header in front of the scan. A libjpeg error jumps from OnError back into Encode, which
// returns false, and EncodeJpegFile turns that into an empty vector.
struct ErrorManager {
  // Must stay the first member: OnError casts libjpeg's pointer to it back to the whole
  // ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  // libjpeg's own error_exit would end the process, and this callback must not return to the
  // library.
  std::longjmp(manager->jump, 1);
}

// Everything libjpeg needs lives in this function's frame, so that a jump out of libjpeg
// leaves no C++ object half-destroyed.
bool Encode(const uint8_t* rgb, int width, int height, int quality, unsigned char** out, unsigned long* size) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  // Set before the first libjpeg call that can fail; setjmp returns 0 now and 1 when OnError jumps
  // here.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space, and overwrites quality, tables and sampling, so those are set after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Keeps the standard Huffman tables. ExtractScan drops the table segments, so tables fitted to
  // the picture would be lost.
  info.optimize_coding = FALSE;
  info.restart_interval = 0;
  info.restart_in_rows = 0;
  // Luma at 2x2 against chroma at 1x1 halves the colour resolution both ways; ExtractScan insists
  // on these factors.
  info.comp_info[0].h_samp_factor = 2;
  info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline itself.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpegFile(const uint8_t* rgb, int width, int height, int quality) {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> file;
  if (width > 0 && height > 0 && Encode(rgb, width, height, quality, &buffer, &size)) {
    file.assign(buffer, buffer + size);
  }
  std::free(buffer);
  return file;
}

bool ExtractScan(std::span<const uint8_t> file, std::vector<uint8_t>* scan, int* width, int* height,
                 std::string* error) {
  if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) {
    *error = "not a JPEG file";
    return false;
  }
  bool haveFrame = false;
  size_t at = 2;
  while (at + 4 <= file.size()) {
    if (file[at] != 0xFF) {
      *error = "marker expected";
      return false;
    }
    const uint8_t marker = file[at + 1];
    // The length counts its own two bytes but not the marker: 17 means a body of 15 and a step of
    // 19 to the next marker.
    const size_t length = KLReadBE16(file.data() + at + 2);
    if (length < 2 || at + 2 + length > file.size()) {
      *error = "segment runs past the end";
      return false;
    }
    std::span<const uint8_t> body = file.subspan(at + 4, length - 2);
    if (marker == 0xC0) {
      // After precision, height, width and component count come three bytes per component: id,
      // sampling factors, quantisation table. 0x22 is 2x2 sampling.
      if (body.size() < 15 || body[0] != 8 || body[5] != 3 || body[7] != 0x22 || body[8] != 0 || body[10] != 0x11 ||
          body[11] != 1 || body[13] != 0x11 || body[14] != 1) {
        *error = "frame is not 8-bit 4:2:0 with the usual table choice";
        return false;
      }
      *height = KLReadBE16(body.data() + 1);
      *width = KLReadBE16(body.data() + 3);
      haveFrame = true;
    } else if ((marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)) {
      *error = "not a baseline sequential file";
      return false;
    } else if (marker == 0xDD) {
      // An interval of zero means restarts are off, so it is accepted.
      if (body.size() >= 2 && KLReadBE16(body.data() + 0) != 0) {
        *error = "restart intervals are not supported";
        return false;
      }
    } else if (marker == 0xDA) {
      // The coefficient range must be the full 0..63 with no successive approximation, as in a
      // sequential scan.
      if (!haveFrame || body.size() < 10 || body[0] != 3 || body[2] != 0x00 || body[4] != 0x11 || body[6] != 0x11 ||
          body[7] != 0 || body[8] != 63 || body[9] != 0) {
        *error = "scan is not one interleaved baseline scan";
        return false;
      }
      scan->clear();
      // The coded data has no length field; its end is found only by meeting a marker.
      size_t i = at + 2 + length;
      while (i < file.size()) {
        const uint8_t byte = file[i];
        if (byte != 0xFF) {
          scan->push_back(byte);
          ++i;
          continue;
        }
        if (i + 1 >= file.size()) break;
        // A zero after FF marks a data byte: 12 FF 00 34 becomes 12 FF 34.
        if (file[i + 1] == 0x00) {
          scan->push_back(0xFF);
          i += 2;
        } else if (file[i + 1] == 0xFF) {
          ++i;  // fill byte before a marker
        } else if (file[i + 1] == 0xD9) {
          return true;
        } else {
          *error = "more than one scan, or markers inside the scan";
          return false;
        }
      }
      *error = "scan does not end with an end-of-image marker";
      return false;
    }
    at += 2 + length;
  }
  *error = "no scan";
  return false;
}

std::vector<uint8_t> EncodeCodedImage(const uint8_t* rgb, int width, int height, int quality, std::string* error) {
  // The header stores each side in 16 bits.
  if (width < 1 || height < 1 || width > 65535 || height > 65535) {
    *error = "picture size must be 1..65535";
    return {};
  }
  const std::vector<uint8_t> file = EncodeJpegFile(rgb, width, height, quality);
  if (file.empty()) {
    *error = "libjpeg could not encode the picture";
    return {};
  }
  std::vector<uint8_t> scan;
  int w = 0, h = 0;
  if (!ExtractScan(file, &scan, &w, &h, error)) return {};
  // libjpeg clamps quality the same way, so the header names the value the tables were scaled by.
  const int q = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  // Low byte first: width 300 is stored as 2C 01.
  std::vector<uint8_t> coded = {static_cast<uint8_t>(width),  static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8),
                                static_cast<uint8_t>(q),      static_cast<uint8_t>(q >> 8)};
  coded.insert(coded.end(), scan.begin(), scan.end());
  return coded;
}

}  // namespace klpack
